/*
 * Applies serialized settings to scene objects: a scale and position set once on creation, a
 * render queue checked on each step, and a list of child motions gathered on request.
 */
#include "ui/widgets/adjusters.h"

#include "engine/core/environment.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(PictureRectTransformAdaptive)
ENGINE_COMPONENT(RenderQ)
ENGINE_COMPONENT(QuarnTweenMovie)

void PictureRectTransformAdaptive::Describe(Fields<PictureRectTransformAdaptive>& fields) {
  fields.Add("m_IpadSize", &PictureRectTransformAdaptive::m_IpadSize);
  fields.Add("m_IpadPos", &PictureRectTransformAdaptive::m_IpadPos);
}

void PictureRectTransformAdaptive::WhenCreated() {
  const float shape = Env().screenSize.y / Env().screenSize.x;
  // Height over width: 1536 by 2048 gives 1.33 and is adapted, while 1080 by 1920 gives 1.78 and
  // keeps the authored transform.
  if (shape < 1.3f || shape >= 1.7f) return;
  Object().SetLocalScale(m_IpadSize);
  Object().SetLocalPosition(m_IpadPos);
}

void RenderQ::Describe(Fields<RenderQ>& fields) { fields.Add("renderQueue", &RenderQ::renderQueue); }

void RenderQ::Step() {
  // PrerenderQueue holds the value last applied, so the renderer is looked up again only after
  // renderQueue changes.
  if (renderQueue != PrerenderQueue) Apply();
}

void RenderQ::Apply() {
  PrerenderQueue = renderQueue;
  Object().Find<Renderer>()->OwnMaterial().renderQueue = renderQueue;
}

void QuarnTweenMovie::Describe(Fields<QuarnTweenMovie>& fields) {
  fields.Add("animList", &QuarnTweenMovie::animList);
  fields.Message("AutoFill", &QuarnTweenMovie::AutoFill);
}

void QuarnTweenMovie::AutoFill() {
  animList = Object().FindAllInChildren<Motion>();
  if (animList.empty()) LogInfo("找不到动画");
  // Stable, so motions with equal delays keep the order in which the search found them.
  std::ranges::stable_sort(animList, {}, [](const Ref<Motion>& motion) { return motion->delay; });
}

}  // namespace tamber
