#pragma once

// Components for trying the renderer out.

#include <optional>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class Material;
class Texture;
}  // namespace engine

namespace tamber {

/// Keeps its renderer's material in a render queue.
class RenderQueueSetter : public engine::Component {
 public:
  static void Describe(engine::Fields<RenderQueueSetter>& fields);

  /// Changes the shared material, and not a copy of the renderer's own.
  bool isSkeleton = false;
  int renderQueue = 3100;

 private:
  void WhenCreated() override { Step(); }
  void Step() override;

  std::optional<int> PrerenderQueue;
};

/// Renders what a light's camera sees into a texture, every frame.
class ShadowCreater : public engine::Component {
 public:
  static void Describe(engine::Fields<ShadowCreater>& fields);

  engine::Ref<engine::Camera> lightCamera;
  std::shared_ptr<engine::Texture> shadowTexture;
  /// From the world into the light camera's clip space.
  engine::Matrix4 matVP;

 private:
  void WhenStarted() override;
  void Step() override;
};

/// Feeds two parameters to its renderer's own material.
class TestShaderC : public engine::Component {
 public:
  static void Describe(engine::Fields<TestShaderC>& fields);

  engine::Vector4 offset;
  float dis = 0;

 private:
  void Step() override;
};

/// One setting of the light.
struct LightAndSky {
  static void Describe(engine::Fields<LightAndSky>& fields);

  std::string m_Name;
  engine::Ref<engine::SceneObject> m_Light;
  std::shared_ptr<engine::Material> m_Skybox;
  engine::Color m_FogColor, m_AmbientLight;
};

}  // namespace tamber
