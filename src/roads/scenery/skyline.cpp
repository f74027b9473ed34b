/*
 * Each late step centres the object on a sky camera and fits it to that camera's far clip, then
 * raises the child of the current theme and lowers the others. The theme comes from the road
 * chain's current piece.
 */
#include "roads/scenery/skyline.h"

#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "roads/chain/map_manager.h"
#include "roads/chain/map_node.h"
#include "roads/chain/piece_name.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(Skyline)

namespace {

constexpr float kRiseSeconds = 3;

/// 0 while there is no road.
int ThemeUnderfoot() {
  const Ref<MapManager> chain = MapManager::Instance();
  if (!chain || !chain->curMap) return 0;
  const Ref<MapNode> node = chain->curMap->Find<MapNode>();
  return node ? node->ThemeID : kToyCityTheme;
}

}  // namespace

void Skyline::Describe(Fields<Skyline>& fields) { fields.Add("farClip", &Skyline::farClip); }

void Skyline::WhenCreated() { risen.resize(Object().ChildCount()); }

void Skyline::LateStep() {
  FollowCamera();
  const int theme = ThemeUnderfoot();
  // Testing for theme 0 first also keeps a missing chain from being dereferenced.
  const bool isNewRun = theme == 0 || MapManager::Instance()->passMapCount == 0;
  for (int i = 0; i < int(risen.size()); ++i) {
    SceneObject& view = *Object().Child(i);
    // Only the last character of the name counts: theme 2 wants "Theme2", and theme 0 wants none
    // of the four.
    const bool isWanted = view.name.back() == '0' + theme;
    // A step of 1 covers the whole range at once, so a new run shows no transition; otherwise a
    // frame of 0.3 seconds moves it by 0.1.
    risen[i] = MoveTowards(risen[i], isWanted ? 1.f : 0.f, isNewRun ? 1 : DeltaTime() / kRiseSeconds);
    view.SetActive(risen[i] > 0);
    view.SetLocalScale({1, SmoothStep(0.01f, 1.f, risen[i]), 1});
  }
}

void Skyline::FollowCamera() {
  Ref<Camera> onTop;
  for (const Ref<Camera>& camera : Camera::All()) {
    // If several cameras match, the last one wins.
    if (camera->backdrop == Backdrop::Sky && (camera->cullingMask & MaskOf(Object().layer))) onTop = camera;
  }
  if (!onTop) return;
  Object().SetPosition(onTop->Object().ExactPosition());
  Object().SetLocalScale(Vector3::kOne * (onTop->farClip / farClip));
}

}  // namespace tamber
