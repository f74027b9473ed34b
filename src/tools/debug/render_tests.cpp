/*
 * Drives materials and a light's camera from component fields. RenderQueueSetter touches its
 * material only when the queue number changes, while TestShaderC sends its parameters in every
 * Step. ShadowCreater first gives the camera a texture in WhenStarted, then refreshes the matrix
 * and the picture together in Step.
 */
#include "tools/debug/render_tests.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/view.h"
#include "engine/scene/registry.h"

namespace tamber {

ENGINE_COMPONENT(RenderQueueSetter)
ENGINE_COMPONENT(ShadowCreater)
ENGINE_COMPONENT(TestShaderC)

void RenderQueueSetter::Describe(engine::Fields<RenderQueueSetter>& fields) {
  fields.Add("isSkeleton", &RenderQueueSetter::isSkeleton);
  fields.Add("renderQueue", &RenderQueueSetter::renderQueue);
}

void RenderQueueSetter::Step() {
  // The exchange stores the new number and yields the old one. PrerenderQueue starts empty, which
  // equals no number, so the first call, made from WhenCreated, always goes through.
  if (std::exchange(PrerenderQueue, renderQueue) == renderQueue) return;
  engine::Renderer& renderer = *Object().Find<engine::Renderer>();
  (isSkeleton && renderer.SharedMaterial() ? *renderer.SharedMaterial() : renderer.OwnMaterial())
      .renderQueue = renderQueue;
}

void ShadowCreater::Describe(engine::Fields<ShadowCreater>& fields) {
  fields.Add("lightCamera", &ShadowCreater::lightCamera);
}

void ShadowCreater::WhenStarted() {
  constexpr int kSide = 1024;
  // The camera and this component share one texture, so whatever the camera renders shows up in
  // shadowTexture without a copy.
  shadowTexture = lightCamera->targetTexture = engine::Texture::RenderTarget(kSide, kSide);
  shadowTexture->name = "shadowTexture" + std::to_string(GetId().slot);
}

void ShadowCreater::Step() {
  // A view's matrix takes points from the camera's own place.
  matVP =
      engine::View::Of(*lightCamera).toClip * engine::Matrix4::Compose(-lightCamera->Object().Position(), {});
  // Rendered right after matVP is computed, so that matrix and texture belong to the same camera
  // position.
  lightCamera->Render();
}

void TestShaderC::Describe(engine::Fields<TestShaderC>& fields) {
  fields.Add("offset", &TestShaderC::offset);
  fields.Add("dis", &TestShaderC::dis);
}

void TestShaderC::Step() {
  engine::Material& material = Object().Find<engine::Renderer>()->OwnMaterial();
  material.SetVector("_QOffset", offset);
  material.SetFloat("_Dist", dis);
}

void LightAndSky::Describe(engine::Fields<LightAndSky>& fields) {
  fields.Add("m_Name", &LightAndSky::m_Name);
  fields.Add("m_Light", &LightAndSky::m_Light);
  fields.Add("m_Skybox", &LightAndSky::m_Skybox);
  fields.Add("m_FogColor", &LightAndSky::m_FogColor);
  fields.Add("m_AmbientLight", &LightAndSky::m_AmbientLight);
}

}  // namespace tamber
