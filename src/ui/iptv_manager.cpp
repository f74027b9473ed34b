/*
 * Moves a focus over the controls of the top panel by remote and keeps one shared finger mark on
 * it. Open panels stack up in panelList; CurrentPanel follows the one that opened last or is left
 * on top, and curButtonID is an index into its buttonList. MainControl repairs the focus first and
 * then reads the keys; TakeKey lets the panel answer a key before the manager clicks or moves.
 * Panels must enter through InitButtons and leave through outPanel.
 */
#include "ui/iptv_manager.h"

#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/containers.h"

namespace tamber {

using namespace engine;

ENGINE_COMPONENT(IptvManager)

namespace {

constexpr Key kConfirmKeys[] = {Key::FirstJoystickButton0, Key::Space, Key::JoystickButton0,
                                Key::RemoteCenter};

}  // namespace

void IptvManager::Describe(Fields<IptvManager>& fields) {
  fields.Order(-100);
  fields.Add("fingerTemplate", &IptvManager::fingerTemplate);
  fields.Add("yOffsetMax", &IptvManager::yOffsetMax);
}

// Tests a single point in canvas units, so a control whose center is on screen counts as visible
// even if its edges are not.
bool IptvManager::CheckUIComponentVisible(Vector3 worldPosition) {
  return Rect{0, 0, 1, 1}.Contains(CanvasToViewport(worldPosition.XY()));
}

// The panel goes on the stack and becomes current first, because RefreshButtonID and setFingerTip
// read both. The focus noted at the end lets MainControl tell whether anyone has moved it since.
void IptvManager::InitButtons(IptvPanel& panel, bool showFinger) {
  panelList.push_back({panel, showFinger});
  CurrentPanel = panel;
  if (!panel.fingerContainer) panel.fingerContainer = SceneObject::Create("FingerContainer", panel.Object());
  RefreshButtonID();
  if (showFinger) {
    setFingerTip();
  } else {
    HideFingerTip();
  }
  shownFocus = Focused();
  settling = true;
}

// The panel may lie anywhere in the stack, not just on top. Whichever panel is then on top has its
// focus chosen anew; its earlier one is not remembered.
void IptvManager::outPanel(IptvPanel& pe) {
  const auto entry =
      std::ranges::find(panelList, &pe, [](const PanelInfo& info) { return info.CurrentPanel.Get(); });
  if (entry != panelList.end()) panelList.erase(entry);
  if (panelList.empty()) return;
  CurrentPanel = panelList.back().CurrentPanel;
  RefreshButtonID();
  if (panelList.back().IsShowFinger) ReSetFingerTip();
}

void IptvManager::RefreshButtonID() {
  if (!CurrentPanel) return;
  IptvPanel& panel = *CurrentPanel;
  if (panel.listsItself) panel.FindAllButtons();
  // Ranks a control for the first focus: 0 cannot be focused, 1 wants to be last, 2 is ordinary, 3
  // is the panel's default, 4 asks to be first. A control's own wish thus outweighs the default
  // index.
  const auto rank = [&](int index) {
    if (!panel.CheckButtonEnable(index)) return 0;
    const Control::Focus wish = panel.buttonList[index]->focus;
    if (wish == Control::Focus::Last) return 1;
    return wish == Control::Focus::First ? 4 : index == panel.defaultButtonIndex ? 3 : 2;
  };
  // The search starts from -1, which CheckButtonEnable must refuse so that it ranks 0. Only a
  // strictly higher rank replaces the choice, so ranks 2, 4, 4 settle on index 1, and with all at
  // 0 the focus stays at -1.
  curButtonID = -1;
  for (int index = 0; index < std::ssize(panel.buttonList); ++index) {
    if (rank(index) > rank(curButtonID)) curButtonID = index;
  }
}

// Null stands for a lost focus: no panel, or an index whose control cannot be used now. Callers
// test this rather than curButtonID.
Ref<Control> IptvManager::Focused() const {
  return CurrentPanel && CurrentPanel->CheckButtonEnable(curButtonID) ? CurrentPanel->buttonList[curButtonID]
                                                                      : nullptr;
}

// The list scrolls the control into view before FollowFocus measures it, or the mark would land on
// its old place. The one finger moves from panel to panel, hence the new parent and the scale set
// back each time.
void IptvManager::setFingerTip() {
  const Ref<Control> control = Focused();
  if (!fingerTemplate || !control) return;
  if (const Ref<ScrollList> list = control->Object().FindInParents<ScrollList>())
    list->Reveal(control->GetRect());
  if (!finger) finger = Instantiate(fingerTemplate);
  finger->SetParent(CurrentPanel->fingerContainer, Keep::LocalPose);
  finger->SetLocalScale(Vector3::kOne);
  finger->SetActive(true);
  if (const Ref<SceneObject> hand = finger->FindDescendant("Hand"))
    hand->SetActive(panelList.empty() || panelList.back().IsShowHand);
  CurrentPanel->fingerContainer->SetSiblingIndex(SceneObject::kLastSibling);
  FollowFocus();
}

void IptvManager::HideFingerTip() {
  if (finger) finger->SetActive(false);
}

void IptvManager::ReSetFingerTip() {
  if (finger) setFingerTip();
}

void IptvManager::ShowHandOnTop(bool shows) {
  if (panelList.empty()) return;
  panelList.back().IsShowHand = shows;
  ShowFocus();
}

void IptvManager::ShowFocus() {
  if (!panelList.empty() && panelList.back().IsShowFinger) setFingerTip();
}

// The position is worked out in the panel's space but set under fingerContainer, so that container
// must stay unmoved at the panel's origin. Place and size come before KeepFingerOnScreen, which
// measures the result.
void IptvManager::FollowFocus() {
  const Ref<Control> control = Focused();
  if (!control) return HideFingerTip();
  if (!finger) return;
  const Rect area = control->GetRect().CanvasArea();
  finger->SetLocalPosition(
      CurrentPanel->Object().PointToLocal(Vector3{area.Center().x, area.Center().y, 0}).WithZ(0));
  UiRect::Of(*finger).SetSize(area.Size());
  KeepFingerOnScreen();
}

void IptvManager::KeepFingerOnScreen() {
  // The focus frame is symmetric, so mirroring the mark's inside moves only its hand, to the side of the
  // control that has room. The mark itself keeps its scale of 1.
  const Ref<SceneObject> inside = finger->FindChild("Turn");
  if (!inside) return;
  // Measuring starts unturned; otherwise a hand already mirrored would seem to fit and flip back
  // on the next call.
  inside->SetLocalScale(Vector3::kOne);
  // Canvas coordinates have their origin in the middle, so a width of 1920 ends at 960, and a part
  // that reaches 1000 turns x to -1.
  const Vector2 limit = CanvasSize() / 2;
  Vector3 turn = Vector3::kOne;
  for (const Ref<UiRect>& part : inside->FindAllInChildren<UiRect>()) {
    if (part->IsStretched()) continue;
    const Rect area = part->CanvasArea();
    if (area.Max().x > limit.x) turn.x = -1;
    if (area.y < -limit.y) turn.y = -1;
  }
  inside->SetLocalScale(turn);
}

// Settling is cleared by the first call whatever the other tests say, so each InitButtons earns
// one second look. Repairs come before the keys so that a press in this frame finds a usable
// focus.
void IptvManager::MainControl() {
  // A panel often fills in its goods just after it is shown, so the control it wishes to focus may come a
  // frame late. Unless someone has moved the focus since, it goes there.
  if (std::exchange(settling, false) && CurrentPanel && CurrentPanel->IsLive() && Focused() == shownFocus) {
    RefreshButtonID();
    ShowFocus();
  }
  // A control that something else hid must not keep the focus, or the remote would be dead.
  if (CurrentPanel && CurrentPanel->IsLive() && (!Focused() || (!finger && fingerTemplate))) {
    // The block also runs when just the mark is missing, and then the focus must stay where it is.
    if (!Focused()) RefreshButtonID();
    ShowFocus();
  }
  if (std::ranges::any_of(kConfirmKeys, input::IsHeld)) onConfirmStart();
  if (std::ranges::any_of(kConfirmKeys, input::WentUp)) onConfirmEnded();
  const auto arrow = [this](Key key, void (IptvManager::*start)(), void (IptvManager::*ended)()) {
    if (input::IsHeld(key)) (this->*start)();
    if (input::WentUp(key)) (this->*ended)();
  };
  arrow(Key::Up, &IptvManager::onUpStart, &IptvManager::onUpEnded);
  arrow(Key::Down, &IptvManager::onDownStart, &IptvManager::onDownEnded);
  arrow(Key::Left, &IptvManager::onLeftStart, &IptvManager::onLeftEnded);
  arrow(Key::Right, &IptvManager::onRightStart, &IptvManager::onRightEnded);
}

// Turns a held key into one press. Over three frames the first calls pressed and the next two call
// held, for as long as touched stays set. True means that the manager should act: the panel did
// not claim the press, and a control still has the focus after the panel's handler ran.
bool IptvManager::TakeKey(bool& touched, bool (IptvPanel::*pressed)(), void (IptvPanel::*held)()) {
  if (!CurrentPanel || !CurrentPanel->IsLive()) return false;
  if (std::exchange(touched, true)) {
    (*CurrentPanel.*held)();
    return false;
  }
  if ((*CurrentPanel.*pressed)() || !Focused()) return false;
  RelistButtons();
  return true;
}

// Listing again can shift the indexes, so the focus is carried over by control: if one was
// inserted before index 2, it becomes 3. A control no longer listed gives the list's size, which
// CheckButtonEnable must refuse, and the focus counts as lost.
void IptvManager::RelistButtons() {
  if (!CurrentPanel->listsItself) return;
  const Ref<Control> focused = Focused();
  CurrentPanel->FindAllButtons();
  const auto& list = CurrentPanel->buttonList;
  curButtonID = int(std::find(list.begin(), list.end(), focused) - list.begin());
}

void IptvManager::onConfirmStart() {
  if (!TakeKey(isConfirmTouched, &IptvPanel::OnPressedConfirm, &IptvPanel::OnHoldConfirm)) return;
  const Ref<Control> control = Focused();
  if (control) control->Bump();
  if (const Ref<Button> button = control.As<Button>()) button->Click();
  if (const Ref<Toggle> toggle = control.As<Toggle>()) toggle->Flip();
  // The click may have hidden the control or opened another panel, so this asks about the panel
  // that is current now. A focus that still holds is left alone.
  if (Focused()) return;
  RefreshButtonID();
  ShowFocus();
}

void IptvManager::onLeftStart() {
  if (TakeKey(isLeftTouched, &IptvPanel::OnPressedLeft, &IptvPanel::OnHoldLeft)) Left();
}

void IptvManager::onRightStart() {
  if (TakeKey(isRightTouched, &IptvPanel::OnPressedRight, &IptvPanel::OnHoldRight)) Right();
}

void IptvManager::onUpStart() {
  if (TakeKey(isUpTouched, &IptvPanel::OnPressedUp, &IptvPanel::OnHoldUp)) Up();
}

void IptvManager::onDownStart() {
  if (TakeKey(isDownTouched, &IptvPanel::OnPressedDown, &IptvPanel::OnHoldDown)) Down();
}

void IptvManager::onCancelStart() {
  if (CurrentPanel) CurrentPanel->Cancel();
}

// Offsets run from the focused control in the panel's own space, so yOffsetMax is measured in
// those units too.
std::vector<IptvManager::Neighbour> IptvManager::Neighbours() const {
  std::vector<Neighbour> neighbours;
  if (!Focused()) return neighbours;
  const IptvPanel& panel = *CurrentPanel;
  const auto place = [&](int index) {
    return panel.Object().PointToLocal(panel.buttonList[index]->Object().ExactPosition()).XY();
  };
  for (int index = 0; index < std::ssize(panel.buttonList); ++index) {
    if (index != curButtonID && panel.CheckButtonEnable(index)) {
      neighbours.push_back({index, place(index) - place(curButtonID)});
    }
  }
  return neighbours;
}

// With yOffsetMax at 50, going right from offsets (100, 60), (200, 10) and (300, 0) picks the
// second: the first lies outside the row and the third is farther. With no match the focus stays.
void IptvManager::MoveInRow(bool right) {
  std::optional<Neighbour> best;
  for (const Neighbour& other : Neighbours()) {
    if ((other.offset.x > 0) != right || std::abs(other.offset.y) > yOffsetMax) continue;
    if (!best || std::abs(other.offset.x) < std::abs(best->offset.x)) best = other;
  }
  if (best) curButtonID = best->index;
  ShowFocus();
}

// Scrolls the first vertical list without controls that can still move, by half its height. A list
// 400 high at offset 0 goes to 200, or to its end if that is nearer. At the end the change is
// under 1, so the next list is tried, and false finally lets the key move the focus.
bool IptvManager::ScrollPlainList(float upward) {
  const auto holdsControls = [this](const ScrollList& list) {
    return std::ranges::any_of(CurrentPanel->buttonList, [&](const Ref<Control>& control) {
      return control && control->Object().IsInside(list.Object());
    });
  };
  for (const Ref<ScrollList>& list : CurrentPanel->Object().FindAllInChildren<ScrollList>()) {
    if (list->horizontal || holdsControls(*list)) continue;
    const float step = list->GetRect().Size().y / 2;
    const float offset = Clamp(list->Offset() - upward * step, 0.f, list->MaxOffset());
    if (std::abs(offset - list->Offset()) < 1) continue;
    list->ScrollTo(offset);
    return true;
  }
  return false;
}

void IptvManager::MoveToRow(float upward) {
  // Rows that hold nothing to press, such as a list of records, would otherwise stay out of sight.
  if (ScrollPlainList(upward)) return;
  std::vector<Neighbour> beyond = Neighbours();
  const auto rise = [upward](const Neighbour& other) { return other.offset.y * upward; };
  // What MoveInRow accepts as the same row is dropped here, so up and down never land on a control
  // beside the focus.
  std::erase_if(beyond, [&](const Neighbour& other) { return rise(other) <= yOffsetMax; });
  if (beyond.empty()) return;
  // First the nearest row is found, then the control in it that is closest sideways. Going up with
  // yOffsetMax at 50, offsets (-80, 120), (10, 150) and (0, 300) give a nearest rise of 120; the
  // second is within 50 of it and wins with 10 against 80, while the third is a row too far.
  Neighbour best = *std::ranges::min_element(beyond, {}, rise);
  const float nearest = rise(best);
  for (const Neighbour& other : beyond) {
    if (rise(other) - nearest <= yOffsetMax && std::abs(other.offset.x) < std::abs(best.offset.x))
      best = other;
  }
  curButtonID = best.index;
  ShowFocus();
}

}  // namespace tamber
