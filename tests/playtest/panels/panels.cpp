// Opens every panel, checks what a player would meet there, and leaves it again.

#include <fmt/ranges.h>

#include "engine/core/console.h"
#include "engine/io/text.h"
#include "engine/scene/template_hooks.h"
#include "gameflow/common_define.h"
#include "playtest/panels/motions_met.h"
#include "playtest/panels/panel_cases.h"
#include "playtest/panels/panel_checks.h"
#include "playtest/steps.h"
#include "standins/settings.h"
#include "ui/game_helper.h"

namespace tamber {

using namespace engine;

namespace {

constexpr std::string_view kFolder = "UI/currentUI/";
constexpr float kSettleSeconds = 1, kLeaveSeconds = 2, kLongestStay = 12;

std::map<std::string, PanelCase>& Cases() {
  static std::map<std::string, PanelCase> cases;
  return cases;
}

std::string TemplateOf(const PanelCase& panelCase) { return Split(panelCase.name, '.').front(); }

/// Rows and cells may live in the same folder; a panel is what covers the screen.
void AddPanelsWithoutCase() {
  for (const std::string& path : ListTemplates(kFolder)) {
    const std::string name = path.substr(kFolder.size());
    const Ref<SceneObject> root = LoadTemplate(path);
    if (root && !(root->Find<UiRect>() && root->Find<UiRect>()->IsStretched())) continue;
    if (std::ranges::any_of(Cases(), [&](const auto& entry) { return TemplateOf(entry.second) == name; }))
      continue;
    Cases()[name] = {name, [name](Playtest&) {
                       GameHelper::ShowPanelCustom("currentUI/" + name, GameHelper::Above(500));
                     }};
  }
}

bool HasMainMenu() { return bool(FindTemplate(std::string("UI/") + UIPanelNames::MAINUI)); }

bool IsShown(const Ref<SceneObject>& panel) { return panel && panel->IsActiveInTree(); }

/// Leaves the main menu alone on the screen. Closing one panel may open another.
void ReturnToMenu(Playtest& test) {
  UIManager& manager = *UIManager::instance;
  for (int round = 0; round < 3; ++round) {
    for (const auto& [name, panel] : std::map(manager.PanelsPool)) {
      if (IsShown(panel) && panel != GameHelper::GetPanelCustom(UIPanelNames::MAINUI))
        manager.HidePanel(name, true);
    }
    test.Step();
  }
  if (HasMainMenu()) GameHelper::ShowPanelCustom(UIPanelNames::MAINUI, 0);
  for (const Ref<SceneObject>& tip : manager.AlertTipPanel->Children()) tip->Destroy();
  test.Step();
}

bool ClosesWithin(Playtest& test, const Ref<SceneObject>& panel, float seconds) {
  for (float waited = 0; waited < seconds && IsShown(panel); waited += kStepSeconds) test.Step();
  return !IsShown(panel);
}

/// By the back key, by itself, or by one of its buttons.
bool CanBeLeft(Playtest& test, const Ref<SceneObject>& panel) {
  test.Press(Key::Escape);
  if (ClosesWithin(test, panel, kLongestStay)) return true;
  for (const Ref<Button>& button : panel->FindAllInChildren<Button>()) {
    if (button && button->IsLive()) button->Click();
    if (ClosesWithin(test, panel, kLeaveSeconds)) return true;
  }
  return false;
}

Problems Visit(Playtest& test, const PanelCase& panelCase, MotionsMet& motions) {
  panelCase.open(test);
  Ref<SceneObject> panel = ShownPanel("currentUI/" + TemplateOf(panelCase));
  if (!FindTemplate(std::string(kFolder) + TemplateOf(panelCase))) panel = UIManager::instance->GetTopPanel();
  if (!IsShown(panel)) return {"it did not open"};

  Problems problems;
  for (float waited = 0; waited < kSettleSeconds; waited += kStepSeconds) {
    test.Step();
    if (!IsShown(panel)) return {"it closed before it could be looked at"};
  }
  test.Shot(panelCase.name + (test.game.tv ? "_tv" : ""));
  motions.Note(*panel);
  CheckContent(*panel, problems);
  if (test.game.tv && panelCase.takesFocus) CheckRemoteReach(test, *panel, problems);
  if (!panelCase.stays && !CanBeLeft(test, panel)) problems.push_back("it cannot be left");
  return problems;
}

void PlayPanels(Playtest& test) {
  // An offer that popped up by chance, or on the first visit to the pets, would cover the panel being
  // checked.
  standins::Settings::Set("param.ShowGiftsbox", "");
  CommonDefine::CurrentOpenPetUICount = 1;
  test.Start();
  if (HasMainMenu()) {
    test.WaitFor("the main menu", [] { return IsShown(GameHelper::GetPanelCustom(UIPanelNames::MAINUI)); });
  }
  AddPanelsWithoutCase();
  const std::string& only = test.options.only;

  int visited = 0, failed = 0;
  MotionsMet motions;
  for (const auto& [name, panelCase] : Cases()) {
    if (!only.empty() &&
        !std::ranges::any_of(Split(only, ','), [&](const auto& start) { return name.starts_with(start); })) {
      continue;
    }
    const auto& platforms = panelCase.platforms;
    if (!platforms.empty() && std::ranges::find(platforms, test.game.platform) == platforms.end()) {
      engine::Print(stderr, "{}: left out, since no service of this platform opens it\n", name);
      continue;
    }
    ReturnToMenu(test);
    const int faultsBefore = FaultCount();
    Problems problems;
    Guarded(name, [&] { problems = Visit(test, panelCase, motions); });
    if (FaultCount() > faultsBefore) problems.push_back("it caused a fault");
    for (const std::string& problem : problems) engine::Print(stderr, "{}: {}\n", name, problem);
    ++visited;
    failed += !problems.empty();
  }
  test.Report("panels", visited);
  test.Report("failed", failed);
  test.Report("motions", motions.Report());
  const std::set<std::string> unmet = motions.Missing();
  if (!unmet.empty()) engine::Print(stderr, "never seen moving a panel: {}\n", fmt::join(unmet, ", "));
  test.Require(visited > 0, "some panel has that name");
  test.Require(failed == 0, "every panel is sound");
  test.Require(!only.empty() || unmet.empty(), "every kind of panel motion runs in some panel");
}

[[maybe_unused]] const bool kRegistered = RegisterScenario(
    {"panels", "opens and checks every panel; --only takes starts of names, with commas", PlayPanels});

}  // namespace

PanelCases::PanelCases(std::initializer_list<PanelCase> cases) {
  for (const PanelCase& panelCase : cases) Cases()[panelCase.name] = panelCase;
}

}  // namespace tamber
