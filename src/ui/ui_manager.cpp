/*
 * Creates, shows, hides and stacks the panels, and spawns the floating tips. PanelsPool finds a
 * panel by name, while showUIList orders the shown ones; ShowPanel and HidePanel keep the two in
 * step and then raise PanelEvent. Both hold references that turn null when a panel is destroyed,
 * so readers test for null and RemoveStack sweeps dead entries out. UIRoot must be set before a
 * panel is made, because it is the parent of each. Tips bypass the pool and the stack and are
 * tracked in activeTips until they report their pause point.
 */
#include "ui/ui_manager.h"

#include "engine/core/environment.h"
#include "engine/input/input.h"
#include "engine/io/resources.h"
#include "engine/io/text.h"
#include "engine/render/model.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "ui/image_util.h"
#include "ui/iptv_manager.h"
#include "ui/music_manager.h"
#include "ui/ui_alert_item.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(UIManager)

namespace {

constexpr float kTipStagger = 0.2f;
/// The loading screen's runners and their clips first.
constexpr const char* kMenuModelFolders[] = {"clips",       "models/roles",  "models/showcase",
                                             "models/pets", "models/mounts", "models/shoes"};

/// A TV panel without a template of its own looks like the phone's.
Ref<SceneObject> FindPanelTemplate(const std::string& panelName) {
  // A template of its own wins. Without one, "iptvUI/ShopUI" falls back to "UI/currentUI/ShopUI".
  const Ref<SceneObject> own = FindTemplate("UI/" + panelName);
  if (own || !panelName.starts_with("iptvUI/")) return own;
  return FindTemplate("UI/" + Replace(panelName, "iptvUI", "currentUI"));
}

/// Panel names hold slashes, which FindChild would take for a path.
Ref<SceneObject> ChildNamed(const SceneObject& parent, const std::string& name) {
  const auto found = std::ranges::find(parent.ChildList(), name, &SceneObject::name);
  return found == parent.ChildList().end() ? nullptr : *found;
}

}  // namespace

void UIManager::Describe(Fields<UIManager>& fields) {
  fields.Order(-100);
  fields.Add("UIRoot", &UIManager::UIRoot);
  fields.Add("AlertTipPanel", &UIManager::AlertTipPanel);
  fields.Add("AlertTip", &UIManager::AlertTip);
  fields.Add("defaultFromPos", &UIManager::defaultFromPos);
  fields.Add("defaultTopPos", &UIManager::defaultTopPos);
  fields.Add("defaultEndPos", &UIManager::defaultEndPos);
  fields.Add("defaultTime", &UIManager::defaultTime);
  fields.Add("isAutoScale", &UIManager::isAutoScale);
  fields.Add("loadImagesOnLoad", &UIManager::loadImagesOnLoad);
}

void UIManager::WhenCreated() {
  instance = this;
  Object().KeepAcrossScenes();
  if (AlertTipPanel) AlertTipPanel->KeepAcrossScenes();
  if (isAutoScale) ComputeScale();
  CompleteTipDefaults();
  if (loadImagesOnLoad) Run(ImageUtil::LoadAllAync());
  // The figures that the loading screen and the menus show are read beside the first frames.
  std::vector<std::string> figures;
  for (const char* folder : kMenuModelFolders) {
    for (const std::string& path : ListResources(folder, ".glb")) figures.push_back(path);
  }
  Model::LoadAhead(figures);
  clickListener = Button::AnyClicked().Add(MusicManager::PlayButtonClick);
}

// The click event is not owned by this object, so the listener is taken off with the handle kept
// at creation.
void UIManager::WhenDestroyed() { Button::AnyClicked().Remove(clickListener); }

void UIManager::ComputeScale() {
  const Ref<Canvas> canvas = Object().Find<Canvas>();
  if (!canvas || canvas->referenceSize == Vector2{}) return;
  // Stretches the axis on which the screen is relatively longer. A reference of 1280x720 on a
  // 1024x768 screen gives a = 1.25 and b = 0.9375, so y grows by 1.33 and x stays 1. Equal ratios
  // give 1 on both axes.
  const float a = canvas->referenceSize.x / Env().screenSize.x,
              b = canvas->referenceSize.y / Env().screenSize.y;
  scale = a > b ? Vector3{1, a / b, 1} : Vector3{b / a, 1, 1};
  LogInfo(fmt::format("UI缩放比例为：({}, {}, {})({}/{})", scale.x, scale.y, scale.z, a, b));
}

void UIManager::CompleteTipDefaults() {
  // Only y decides, and the whole vector is replaced: a configured {50, 0, 0} loses its x as well.
  if (defaultFromPos.y <= 0) defaultFromPos = {0, 100, 0};
  if (defaultTopPos.y <= 0) defaultTopPos = {0, 250, 0};
  if (defaultEndPos.y <= 0) defaultEndPos = {0, 400, 0};
  if (defaultTime <= 0) defaultTime = 3;
}

void UIManager::Step() {
  if (!input::WentDown(Key::Escape)) return;
  if (const Panel top = GetTopPanel()) top->Send("OnClose");
}

UIManager::Panel UIManager::ShowPanel(const std::string& panelName, bool isEnable, int priority) {
  Panel panel = GetPanel(panelName);
  if (!panel) panel = CreatePanel(panelName, isEnable);
  if (!panel) return nullptr;
  // Read before SetActive, which would change the answer that BringToTop needs.
  const bool wasShown = panel->IsActiveInTree();
  panel->SetActive(isEnable);
  panel->SetLocalPosition({0, 0, -float(priority)});
  // A panel that is only prepared joins no stack and raises no event.
  if (!isEnable) return panel;
  panel->SetSiblingIndex(SceneObject::kLastSibling);
  BringToTop(panel, wasShown);
  PanelEvent(panelName, true, showUIList);
  return panel;
}

void UIManager::BringToTop(Panel panel, bool wasShown) {
  // Removing first keeps a single entry per panel and moves a repeated one to the end.
  RemoveStack(panel);
  showUIList.push_back(panel);
  // Switching a panel on puts it on top of the remote's stack; one that was on already is moved there.
  if (!wasShown || !IptvManager::Instance) return;
  const Ref<IptvPanel> remote = panel->Find<IptvPanel>();
  const std::vector<PanelInfo>& focusStack = IptvManager::Instance->PanelList();
  if (!remote || !remote->IsLive() || (!focusStack.empty() && focusStack.back().CurrentPanel == remote))
    return;
  IptvManager::Instance->outPanel(*remote);
  IptvManager::Instance->InitButtons(*remote, true);
}

UIManager::Panel UIManager::CreatePanel(const std::string& panelName, bool isEnable) {
  Ref<SceneObject> original = FindPanelTemplate(panelName);
  // A panel placed in the scene can serve as the original too; it is copied, not adopted.
  if (!original) original = ChildNamed(*UIRoot, panelName);
  if (!original) original = ChildNamed(*UIRoot, panelName + "(Clone)");
  if (!original) {
    ReportFault(fmt::format("There is no panel \"{}\"", panelName));
    return nullptr;
  }
  const bool wasActive = original->IsActiveSelf();
  // The copy takes over the active state, so the original is switched first; a panel made hidden
  // then never starts out active. The original gets its own state back afterwards, as later copies
  // and the scene still use it.
  original->SetActive(isEnable);
  const Panel panel = Instantiate(original);
  original->SetActive(wasActive);
  panel->SetParent(UIRoot, Keep::LocalPose);
  panel->SetLocalScale(scale);
  return PanelsPool[panelName] = panel;
}

void UIManager::HidePanel(const std::string& panelName, bool isDestroy) {
  Panel panel = GetPanel(panelName);
  // Reaches panels that sit under the root but were never shown through ShowPanel.
  if (!panel) panel = ChildNamed(*UIRoot, panelName);
  if (panel) {
    RemoveStack(panel);
    // The pool is settled first, because switching a panel off may show it again.
    PanelsPool[panelName] = panel;
    // With the entry gone, a ShowPanel call made during the switch-off creates a fresh panel
    // instead of reusing the one about to be destroyed.
    if (isDestroy) PanelsPool.erase(panelName);
    panel->SetActive(false);
    // Tested again because switching off can run code that destroys the panel.
    if (isDestroy && panel) panel->Destroy();
  } else {
    LogWarning("Can't HidePanel : " + panelName + " Because it not exist!");
  }
  // Raised even when no panel was found, so listeners can't take it as proof that one was hidden.
  PanelEvent(panelName, false, showUIList);
}

void UIManager::HideBelow(Panel top) {
  const auto at = std::ranges::find(showUIList, top);
  if (at == showUIList.end()) return;
  // Works on a copy, since hiding edits showUIList. With A, B, C listed and C given, A and B go
  // and C stays.
  for (const Panel& panel : std::vector(showUIList.begin(), at)) {
    if (!panel) continue;
    const auto pooled =
        std::ranges::find_if(PanelsPool, [&](const auto& entry) { return entry.second == panel; });
    if (pooled != PanelsPool.end()) {
      HidePanel(pooled->first, false);
    } else {
      // A panel outside the pool has no name to hide it by, so it leaves without a PanelEvent.
      RemoveStack(panel);
      panel->SetActive(false);
    }
  }
}

void UIManager::MovePanel(const std::string& panelName, float x) {
  Panel panel = GetPanel(panelName);
  RemoveStack(panel);
  if (!panel) panel = ChildNamed(*UIRoot, panelName);
  if (!panel) return LogWarning("Can't MovePanel : " + panelName + " Because it not exist!");
  panel->SetLocalPosition(panel->LocalPosition().WithX(x));
}

// Null for an unknown name and also for a destroyed panel, which is why ShowPanel then makes a new
// one.
UIManager::Panel UIManager::GetPanel(const std::string& panelName) const {
  const auto found = PanelsPool.find(panelName);
  return found == PanelsPool.end() ? nullptr : found->second;
}

void UIManager::CallPanelFunction(const std::string& panelName, std::string_view function,
                                  const std::any& param) const {
  if (const Panel panel = GetPanel(panelName)) panel->Send(function, param);
}

UIManager::Panel UIManager::GetTopPanel(int topIndex) {
  // Null matches no live panel, so this only sweeps out dead entries before counting from the top.
  RemoveStack(nullptr);
  // The cast turns a negative index into a huge one, which yields null. In a stack of A, B, C,
  // index 1 is B.
  return size_t(topIndex) < showUIList.size() ? showUIList.rbegin()[topIndex] : nullptr;
}

int UIManager::GetTopPanelZ() {
  const Panel top = GetTopPanel();
  return top ? ToInt(std::abs(top->LocalPosition().z)) : 0;
}

void UIManager::AddStack(Panel panel) {
  // Unlike BringToTop, this leaves a panel that is already listed where it is.
  if (panel && std::count(showUIList.begin(), showUIList.end(), panel) == 0) showUIList.push_back(panel);
}

void UIManager::RemoveStack(Panel panel) {
  std::erase_if(showUIList, [&](const Panel& shown) { return !shown || shown == panel; });
}

UIManager::Panel UIManager::GetContainerPanel(Ref<SceneObject> obj) const {
  while (obj && obj->Parent() != UIRoot) obj = obj->Parent();
  // Null when the climb ends without meeting the root, and for the root itself.
  return obj;
}

std::string UIManager::GetPanelTemplateName(Panel panel) {
  // "ShopUI(Clone)" gives "ShopUI"; a name without a bracket comes back whole.
  return panel ? panel->name.substr(0, panel->name.find('(')) : "";
}

void UIManager::showAlertTip(const std::string& tip) {
  // The -1 asks ShowAlertTip for the staggered delay.
  ShowAlertTip(tip, -1, defaultTime, defaultFromPos, defaultTopPos, defaultEndPos);
}

void UIManager::ShowAlertTip(const std::string& tip, float delayTime, float time, Vector3 fromPos,
                             Vector3 toPos, Vector3 endPos) {
  if (!AlertTip) return;
  const Ref<SceneObject> tipObject = Instantiate(AlertTip, AlertTipPanel);
  tipObject->SetLocalScale(Vector3::kOne);
  const Ref<UIAlertItem> item = tipObject->FindOrAdd<UIAlertItem>();
  // A tip shown while others still rise pauses below the lowest of them, so that each can be read.
  std::erase_if(activeTips, [](const Ref<UIAlertItem>& gone) { return !gone; });
  std::optional<Rect> lowest;
  for (const Ref<UIAlertItem>& rising : activeTips) {
    // Compares resting places, not current ones, since the tips may still be waiting or moving.
    const Rect rest = rising->RestArea();
    if (!lowest || rest.Min().y < lowest->Min().y) lowest = rest;
  }
  // Added after the search, so the tip isn't measured against itself, but before the delay, so it
  // counts: the first waits 0.2 seconds, a third 0.6.
  activeTips.push_back(item);
  if (delayTime <= 0) delayTime = kTipStagger * float(activeTips.size());
  // Called twice per tip: at the pause point it frees the place for later tips, at the end it
  // destroys the object.
  const auto finished = [this](UIAlertItem& done, bool isHalf) {
    std::erase(activeTips, Ref<UIAlertItem>(done));
    if (!isHalf) done.Object().Destroy();
  };
  item->showTip(tip, WhileAlive(finished), delayTime, time, fromPos, toPos, endPos);
  // Has to follow showTip, which sets the path and the size that RestBelow measures.
  if (lowest) item->RestBelow(*lowest);
}

Entity* UIManager::InterfaceObject() {
  if (!implType) LogWarning("You Must call <RegisterInterface> Before Get!");
  // Once the object exists, registering another type no longer changes it, and GetInterface gives
  // null for a type it doesn't match.
  if (implType && !uiInterface) uiInterface = implType();
  return uiInterface.get();
}

}  // namespace tamber
