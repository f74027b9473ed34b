// Swipes and presses of a run that meet the revive offer as it appears: none of them buys a revive, and a tap
// on the offer still does.

#include <fmt/format.h>

#include "engine/core/environment.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "gameflow/revive/resurrection_ui.h"
#include "playtest/steps.h"
#include "progression/inventory/item.h"
#include "progression/inventory/item_id.h"
#include "progression/inventory/item_manager.h"
#include "standins/settings.h"
#include "ui/ui_panel_names.h"

namespace tamber {

using namespace engine;

namespace {

using Names = UIPanelNames;

constexpr int kDiamonds = 20, kRevivePrice = 10;
/// Farther than a run reads as a swipe, and short enough to stay on the continue.
constexpr float kSwipePixels = 40;
constexpr float kLongestRunSeconds = 600;
/// Until the offer's card has grown to its size.
constexpr float kSettleSeconds = 1;

bool IsOffered() { return bool(ShownPanel(Names::RESURRECTIONUI)); }
int Diamonds() { return ItemManager::CountOf(ItemID::Diamond); }

void WaitForTheFall(Playtest& test) { test.WaitFor("the runner to fall", IsOffered, kLongestRunSeconds); }

/// The finger goes down at `from` while the runner idles into a hazard, or once the offer stands when `late`
/// (a player who swipes on as if the run went on), and is lifted on `to` after `frames` frames of moving
/// there by way of `via`.
struct Stroke {
  std::string_view what;
  Vector2 from, via, to;
  int frames;
  bool late;

  Vector2 At(int frame) const {
    const float half = float(frames) / 2, done = float(frame);
    return done <= half ? Lerp(from, via, done / half) : Lerp(via, to, (done - half) / half);
  }
};

class Runner {
 public:
  explicit Runner(Playtest& test) : test(test) {}

  /// Where the continue stands once the offer has settled.
  Vector2 LearnContinue() {
    StartRun(test);
    WaitForTheFall(test);
    test.Wait(kSettleSeconds);
    const Rect area = UiRect::Of(*ResurrectionUI::instance->objContinueBtn).CanvasArea();
    Decline();
    return CanvasToScreen(area.Center());
  }

  void Make(const Stroke& stroke) {
    StartRun(test);
    if (stroke.late) {
      WaitForTheFall(test);
      test.Wait(kSettleSeconds);
    }
    input::FeedPointerButton(true, stroke.from);
    test.Step();
    if (!stroke.late) WaitForTheFall(test);
    const int before = Diamonds();
    for (int frame = 1; frame <= stroke.frames; ++frame) {
      input::FeedPointerMove(stroke.At(frame));
      test.Step();
    }
    input::FeedPointerButton(false, stroke.to);
    test.Wait(0.5f);
    test.Require(Diamonds() == before && IsOffered(), fmt::format("{} buys no revive", stroke.what));
    Decline();
  }

  /// A plain tap, once the offer has settled, buys the revive.
  void TapToRevive(Vector2 pixel) {
    StartRun(test);
    WaitForTheFall(test);
    test.Wait(kSettleSeconds);
    const int before = Diamonds();
    test.Tap(pixel);
    test.Require(before - Diamonds() == kRevivePrice && !IsOffered(),
                 "a tap on the continue buys the revive");
  }

 private:
  void Decline() {
    DeclineRevive(test);
    test.Wait(3);
    Operate(test, Names::RESULTUI, "OnClickRestartBtn");
  }

  Playtest& test;
};

void SwipeIntoRevive(Playtest& test) {
  // A TV has no pointer, and the other platforms put a free video where the continue stands.
  test.Require(!test.game.tv && test.game.platform == Platform::Android,
               "an Android phone plays this: the continue that costs diamonds is its offer");
  SkipGuides(test);
  // Without a video on offer the continue, which costs diamonds, is the offer.
  standins::Settings::Set("adverts.videos", "0");
  Item diamonds(ItemID::Diamond);
  diamonds.SetCount(kDiamonds);
  diamonds.Save();
  StartToMainMenu(test);

  Runner runner(test);
  const Vector2 spot = runner.LearnContinue(), up{0, kSwipePixels}, across{kSwipePixels, 0};
  const Vector2 middle = Env().screenSize / 2;
  const Stroke strokes[] = {
      {"a finger held through the fall where the continue comes", spot, spot, spot, 2, false},
      {"a swipe from the run's middle that ends on the continue", middle, (middle + spot) / 2, spot, 2,
       false},
      {"a slow swipe across that ends on the continue", spot - across * 5, spot - across * 2, spot, 20,
       false},
      {"a swipe up within the continue, once the offer stands", spot - up / 2, spot, spot + up / 2, 4, true},
      {"a swipe off the continue and back", spot, spot + up * 4, spot, 6, true},
  };
  for (const Stroke& stroke : strokes) runner.Make(stroke);
  runner.TapToRevive(spot);
  test.Report("strokes", int(std::size(strokes)));
}

[[maybe_unused]] const bool kRegistered = RegisterScenario(
    {"revive_swipes", "presses of a run that end on the revive offer buy nothing; a tap does",
     SwipeIntoRevive});

}  // namespace

}  // namespace tamber
