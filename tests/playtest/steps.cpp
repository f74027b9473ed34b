/*
 * Finds the panels and controls of the running game and works them by touch or, on a TV, through
 * the remote's focus. Operate by name waits for the panel, picks a control and passes it to the
 * other Operate, which taps it or lets WalkFocusTo bring the focus there first. CloseAllOver
 * clears pop-ups away, and the steps for the menu, the run and the revive are built on these. The
 * loops that press keys are bounded, so a game that does not respond fails a requirement and does
 * not hang the test.
 */
#include "playtest/steps.h"

#include <fmt/format.h>

#include "engine/core/environment.h"
#include "engine/io/preferences.h"
#include "engine/ui/controls.h"
#include "foundation/player_utils.h"
#include "gameflow/master.h"
#include "ui/game_helper.h"
#include "ui/iptv_manager.h"

namespace tamber {

using namespace engine;

namespace {

// Waited before a control is looked up or the top panel is judged, as something may still be
// popping up.
constexpr float kPopUpSeconds = 0.6f;

void WalkFocusTo(Playtest& test, const SceneObject& control) {
  constexpr int kMostPresses = 24;
  const IptvManager& remote = *IptvManager::Instance;
  // The focus is read anew after each press, because the remote decides where it lands.
  for (int press = 0; press < kMostPresses; ++press) {
    const Ref<Control> focused = remote.Focused();
    test.Require(bool(focused), "the remote has a focus on the way to " + control.Path());
    if (&focused->Object() == &control) return;
    const Vector3 way = control.Position() - focused->Object().Position();
    // Rows come first: while the control is more than yOffsetMax above or below, only Up or Down
    // is pressed, then Left or Right within the row. With a limit of 50, a way of (300, -200)
    // starts with Down.
    if (std::abs(way.y) > remote.yOffsetMax) {
      test.Press(way.y > 0 ? Key::Up : Key::Down);
    } else {
      test.Press(way.x > 0 ? Key::Right : Key::Left);
    }
  }
  test.Require(false, "the remote reaches " + control.Path());
}

}  // namespace

Ref<SceneObject> ShownPanel(std::string_view panel) {
  // Lets callers poll before the UI exists.
  if (!UIManager::instance) return nullptr;
  // A few panels have no TV path.
  for (const Ref<SceneObject>& object :
       {GameHelper::GetPanelCustom(panel), UIManager::instance->GetPanel(std::string(panel))}) {
    if (object && object->IsActiveInTree()) return object;
  }
  return nullptr;
}

Ref<SceneObject> WaitForPanel(Playtest& test, std::string_view panel, float seconds) {
  test.WaitFor(
      panel, [&] { return bool(ShownPanel(panel)); }, seconds);
  return ShownPanel(panel);
}

void Operate(Playtest& test, Ref<SceneObject> control) {
  if (!test.game.tv) return test.Tap(control);
  WalkFocusTo(test, *control);
  test.Press(Key::RemoteCenter);
}

void Operate(Playtest& test, std::string_view panel, std::string_view control) {
  const Ref<SceneObject> root = WaitForPanel(test, panel);
  test.Wait(kPopUpSeconds);
  // From the last, which lies on top.
  const std::vector<Ref<Control>> controls = root->FindAllInChildren<Control>();
  for (auto candidate = controls.rbegin(); candidate != controls.rend(); ++candidate) {
    const Control& found = **candidate;
    // WalkFocusTo could not reach such a control.
    if (test.game.tv && found.focus == Control::Focus::Never) continue;
    if (found.Object().name == control || found.action.message == control)
      return Operate(test, found.Object());
  }
  test.Require(false, fmt::format("{} shows the control {}", panel, control));
}

void CloseAllOver(Playtest& test, std::string_view panel) {
  constexpr int kMostPopUps = 8;
  const Ref<SceneObject> wanted = WaitForPanel(test, panel);
  for (int closed = 0; closed < kMostPopUps; ++closed) {
    test.Wait(kPopUpSeconds);
    // Looked at before each press, so that the back key does not close the wanted panel itself.
    if (UIManager::instance->GetTopPanel() == wanted) return;
    test.Press(Key::Escape);
  }
  test.Require(false, fmt::format("the back key uncovers {}", panel));
}

void MakeGesture(Playtest& test, Gesture gesture) {
  constexpr float kSwipePixels = 200;
  const Vector2 middle = Env().screenSize / 2;
  const auto stroke = [&](Key key, Vector2 way) {
    if (test.game.tv) {
      test.Press(key);
    } else {
      test.Swipe(middle, middle + way * kSwipePixels);
    }
  };
  switch (gesture) {
    case Gesture::up:
      return stroke(Key::Up, {0, 1});
    case Gesture::down:
      return stroke(Key::Down, {0, -1});
    case Gesture::left:
      return stroke(Key::Left, {-1, 0});
    case Gesture::right:
      return stroke(Key::Right, {1, 0});
    case Gesture::click:
      if (test.game.tv) return test.Press(Key::RemoteCenter);
      test.Tap(middle);
      return test.Tap(middle);
    default:
      return;
  }
}

void SkipGuides(Playtest&) {
  // The first start converts this entry into the coded one.
  Prefs().SetInt("isGuide", 1);
  PlayerUtils::Save("isGuide", 1);
  PlayerUtils::Save("GUIDE_RESURRECTION", 1);
}

void StartToMainMenu(Playtest& test) {
  test.Start();
  CloseAllOver(test, UIPanelNames::MAINUI);
}

void StartRun(Playtest& test) {
  if (!ShownPanel(UIPanelNames::ROLEUI)) Operate(test, UIPanelNames::MAINUI, "OnClickStartGameEndLess");
  CloseAllOver(test, UIPanelNames::ROLEUI);
  Operate(test, UIPanelNames::ROLEUI, "OnClickStartEndlessGame");
  // The game panel alone is not enough: the runner must be running too.
  test.WaitFor("the run", [] { return ShownPanel(UIPanelNames::GAMEUI) && Master::IsRunning(); });
}

void DeclineRevive(Playtest& test) {
  constexpr int kMostOffers = 3;
  // Offers may follow one another; the loop ends early once the result shows.
  for (int offer = 0; offer < kMostOffers && !ShownPanel(UIPanelNames::RESULTUI); ++offer) {
    test.Wait(kPopUpSeconds);
    test.Press(Key::Escape);
  }
  CloseAllOver(test, UIPanelNames::RESULTUI);
}

}  // namespace tamber
