// Random input on a phone whose SDKs and servers fail at random.

#include <fmt/format.h>

#include <set>

#include "engine/core/environment.h"
#include "engine/math/random.h"
#include "engine/render/display.h"
#include "engine/scene/frame.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/ui_rect.h"
#include "gameflow/master.h"
#include "playtest/memory_watch.h"
#include "playtest/run/autopilot.h"
#include "playtest/steps.h"
#include "progression/inventory/item_manager.h"
#include "standins/settings.h"
#include "ui/game_helper.h"
#include "ui/ui_manager.h"

namespace tamber {

using namespace engine;

namespace {

constexpr float kFullSeconds = 1800;
/// Enough for every panel and sprite that a player sees to reach the device.
constexpr float kSecondsBetweenPictures = 0.25f;
/// Longer than a picture that nobody sees stays on the device.
constexpr float kSecondsForClosedPanelsToLeave = 25;
constexpr float kSecondsBetweenHomecomings = 150;
/// Long enough for a first run's guide, a football match, or a late answer.
constexpr float kSecondsToGetHome = 300;

class Monkey {
 public:
  explicit Monkey(Playtest& test) : test(test), random(test.options.seed) {}

  /// Draws as a screen would, a few times a second, so that the device holds what a player's would, and every
  /// frame while the game starts or a loading screen shows, where it reads files on other threads.
  void Draw() {
    draws = true;
    test.DrawEveryStepWhileLoading();
  }

  void Play(float seconds) {
    const float start = RealTime();
    for (const float end = start + seconds; RealTime() < end;) {
      const float homecoming = std::min(end, RealTime() + kSecondsBetweenHomecomings);
      while (RealTime() < homecoming) {
        Meddle();
        Watch();
      }
      GoHome();
      NoteMemoryAtHome(RealTime() - start);
    }
    test.Report("panels", int(panels.size()));
    memory.Report(test);
  }

 private:
  struct Mischief {
    int weight;
    void (Monkey::*make)();
  };

  template <class List>
  auto OneOf(const List& list) {
    return *std::next(std::begin(list), random.Int(0, int(std::size(list))));
  }

  Vector2 Somewhere() { return {random.Float(0, Env().screenSize.x), random.Float(0, Env().screenSize.y)}; }

  void Meddle() {
    static constexpr Mischief kMischief[] = {{45, &Monkey::UseAControl},  {8, &Monkey::TapAnywhere},
                                             {8, &Monkey::SwipeAnywhere}, {10, &Monkey::PressAKey},
                                             {5, &Monkey::PressBack},     {17, &Monkey::Dawdle},
                                             {2, &Monkey::Type},          {2, &Monkey::LoseFocus},
                                             {1, &Monkey::JumpInTime},    {2, &Monkey::ChangeWeather}};
    int lot = random.Int(0, 100);
    for (const Mischief& mischief : kMischief) {
      lot -= mischief.weight;
      if (lot < 0) return (this->*mischief.make)();
    }
  }

  /// Where the controls are that nothing covers.
  static std::vector<Vector2> ControlsInReach() {
    std::vector<Vector2> pixels;
    if (!UIManager::instance) return pixels;
    for (const Ref<Control>& control : UIManager::instance->Object().FindAllInChildren<Control>()) {
      const Vector2 pixel = CanvasToScreen(control->Object().Find<UiRect>()->CanvasArea().Center());
      const Ref<SceneObject> hit = HitTest(pixel);
      if (hit && hit->IsInside(control->Object())) pixels.push_back(pixel);
    }
    return pixels;
  }

  void UseAControl() {
    if (test.game.tv) {
      for (int moves = random.Int(0, 5); moves > 0; --moves) PressAnArrow();
      return test.Press(Key::RemoteCenter);
    }
    const std::vector<Vector2> pixels = ControlsInReach();
    test.Tap(pixels.empty() ? Somewhere() : OneOf(pixels));
  }

  void TapAnywhere() { test.Tap(Somewhere()); }

  void SwipeAnywhere() {
    const Vector2 from = Somewhere(), to = Somewhere();
    test.Swipe(from, to, random.Int(1, 30));
  }

  void PressAnArrow() { test.Press(OneOf(std::array{Key::Up, Key::Down, Key::Left, Key::Right})); }

  void PressAKey() {
    if (random.Int(0, 3) > 0) return PressAnArrow();
    test.Press(OneOf(std::array{Key::Space, Key::Return, Key::RemoteCenter, Key::JoystickButton0,
                                Key::Backspace, Key::A, Key::D, Key::R, Key::S, Key::W}));
  }

  void PressBack() { test.Press(Key::Escape); }

  void Dawdle() { test.Wait(random.Float(0.1f, 2)); }

  void Type() {
    input::FeedText(OneOf(std::array{"TAMBER", "小狐狸", "<color=#", "%s{}\"\\&", "13800138000", " "}));
    test.Step();
  }

  void LoseFocus() {
    input::FeedReleaseAll();
    SetPaused(true);
    if (random.Int(0, 2) == 0) JumpInTime();
    SetPaused(false);
    test.Step();
  }

  void JumpInTime() {
    const double days = OneOf(std::array{0.01, 0.3, 1., 1., 8., 40., 400., -0.01, -1., -400.});
    SetCalendar(DateTime::Now() + TimeSpan::FromDays(days));
  }

  void ChangeWeather() {
    const bool fine = random.Int(0, 2) == 0;
    const auto failures = std::array{"silent", "empty", "refuse", "malformed", "late", "twice"};
    standins::Settings::Set("failures.all", fine ? "none" : OneOf(failures));
    standins::Settings::Set("device.network", fine || random.Int(0, 4) > 0 ? "1" : "0");
  }

  /// Always on the same screen, so that what is measured is what the game kept, not what it shows.
  void NoteMemoryAtHome(float seconds) {
    if (draws) test.Wait(kSecondsForClosedPanelsToLeave);
    memory.Note(seconds);
  }

  void Watch() {
    test.Require(FaultCount() == 0, "there is no fault");
    if (ItemManager::instance) {
      for (const auto& item : ItemManager::instance->getItems())
        test.Require(item->Count() >= 0, fmt::format("the count of item {} is not negative", item->itemId));
    }
    if (const Ref<SceneObject> top = TopPanel(); top && panels.insert(top->name).second) test.Shot(top->name);
    if (draws && RealTime() >= nextPicture) {
      test.DrawFrame();
      nextPicture = RealTime() + kSecondsBetweenPictures;
    }
  }

  static Ref<SceneObject> TopPanel() {
    return UIManager::instance ? UIManager::instance->GetTopPanel() : nullptr;
  }

  static bool IsHome() {
    const Ref<SceneObject> menu = ShownPanel(UIPanelNames::MAINUI);
    return menu && TopPanel() == menu && ControlsInReach().size() > 1;
  }

  /// As a lost player would: with the back key, and where that leads nowhere, with whatever is on the screen.
  void GoHome() {
    standins::Settings::Set("failures.all", "none");
    standins::Settings::Set("device.network", "1");
    for (const float deadline = RealTime() + kSecondsToGetHome; !IsHome(); Watch()) {
      if (RealTime() > deadline) {
        test.Shot("stuck");
        test.Require(false,
                     "the main menu can be reached from " + (TopPanel() ? TopPanel()->name : "nothing"));
      }
      const bool goesBack = random.Int(0, 3) > 0, wasRunning = Master::IsRunning();
      if (goesBack) {
        PressBack();
      } else {
        UseAControl();
      }
      // A lesson cannot be paused, only passed.
      if (goesBack && wasRunning && Master::IsRunning()) {
        Autopilot(test).Play(5);
        if (test.game.tv) {
          test.Press(Key::RemoteCenter);
        } else {
          TapAnywhere();
        }
      } else {
        test.Wait(0.5f);
      }
    }
  }

  Playtest& test;
  /// Its own, so that the game's random numbers stay the game's.
  RandomStream random;
  std::set<std::string> panels;
  MemoryWatch memory;
  bool draws = false;
  float nextPicture = 0;
};

void PlayMonkey(Playtest& test) {
  if (test.options.seed % 2 == 0) SkipGuides(test);
  test.Start();
  Monkey(test).Play(test.options.seconds.value_or(kFullSeconds));
}

/// The device's memory is the larger part of a drawn game's, and only a drawn game fills it.
void PlayDrawnMonkey(Playtest& test) {
  if (test.options.seed % 2 == 0) SkipGuides(test);
  test.Start();
  Monkey monkey(test);
  monkey.Draw();
  monkey.Play(test.options.seconds.value_or(kFullSeconds));
}

[[maybe_unused]] const bool kRegistered =
    RegisterScenario({"monkey", "random input while the stand-ins fail at random", PlayMonkey});
[[maybe_unused]] const bool kDrawnRegistered = RegisterScenario(
    {"monkey_drawn", "the same, drawn a few times a second; reports how memory grows", PlayDrawnMonkey});

}  // namespace

}  // namespace tamber
