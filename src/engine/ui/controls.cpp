/*
 * Turns presses and typed keys into state changes and tells the handlers of them. A tap or drag
 * reaches a control through its pointer overrides, which check interactable and then call the
 * public methods; those change the state first, then send the authored Action up the tree and
 * raise the signals. Control keeps the press animation in one number, which LateStep moves and
 * HandDown applies to what is drawn. Text boxes share one reference to the box being edited, so at
 * most one takes keys.
 */
#include "engine/ui/controls.h"

#include "engine/input/input.h"
#include "engine/io/document.h"
#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"

namespace engine {

ENGINE_COMPONENT(PointerArea)
ENGINE_COMPONENT(Button)
ENGINE_COMPONENT(Toggle)
ENGINE_COMPONENT(Slider)
ENGINE_COMPONENT(TextBox)

namespace {

// Seconds for the full way between 0 and 1, down and back up.
constexpr float kDipSeconds = 0.06f, kRiseSeconds = 0.14f;
constexpr Color kHeldShade{0.9f, 0.9f, 0.9f}, kIdleShade{0.62f, 0.6f, 0.64f};
constexpr int kCaretBlinkFrames = 30;

// Set by BeginEditing and cleared by EndEditing; empty while nobody types.
Ref<TextBox> editing;

bool Lists(const SceneObject& object, std::string_view message) {
  return std::ranges::any_of(object.ComponentList(), [&](const auto& component) {
    return std::ranges::count(component->GetType().messages, message, &MessageHandler::name) > 0;
  });
}

// An authored "3" reaches the handler as an int, "red" as a std::string.
std::any NumberOrText(const std::string& text) {
  const std::optional<int> number = ParseInt(text);
  return number ? std::any(*number) : std::any(text);
}

}  // namespace

void Action::Describe(Fields<Action>& fields) {
  fields.Add("message", &Action::message);
  fields.Add("argument", &Action::argument);
  fields.ReadWith([](void* action, const Document& node) {
    // The short form replaces the whole action, so it also clears an argument set before.
    if (node.IsScalar()) *static_cast<Action*>(action) = {node.Text()};
    return node.IsScalar();
  });
}

Ref<SceneObject> Action::Receiver(SceneObject& sender) const {
  Ref<SceneObject> object = sender;
  while (object && !Lists(*object, message)) object = object->Parent();
  return object;
}

void Action::Send(SceneObject& sender, const std::any& value) const {
  if (message.empty()) return;
  const Ref<SceneObject> receiver = Receiver(sender);
  if (!receiver)
    return ReportFault(fmt::format("Nobody at or above {} handles \"{}\"", sender.Path(), message));
  // An authored argument hides the value, so a toggle's bool or a slider's float is then not
  // passed on.
  receiver->Send(message, argument ? NumberOrText(*argument) : value);
}

void Control::Describe(Fields<Control>& fields) {
  fields.Add("interactable", &Control::interactable);
  fields.Add("pressedScale", &Control::pressedScale);
  fields.Add("focus", &Control::focus);
  fields.Add("action", &Control::action);
}

void Control::HandDown(Inherited& state) const {
  if (!interactable) state.tint = state.tint * kIdleShade;
  // A pressedScale of 1 turns off the held shade as well as the shrinking.
  if (dip == 0 || pressedScale == 1) return;
  const float scale = Lerp(1.f, pressedScale, dip);
  state.tint = state.tint * Lerp(Color::kWhite, kHeldShade, dip);
  // Keeps the centre in place, and must come before zoom changes. With a centre at 100, a zoom of
  // 1 and a scale of 0.92, the shift of 8 makes up for 100 shrinking to 92.
  state.shift += GetRect().CanvasArea().Center() * (state.zoom * (1 - scale));
  state.zoom *= scale;
}

void Control::LateStep() {
  // Dividing by a negative time makes the dip fall. Bump relies on this: it sets the dip to 1 and
  // lets it fade here.
  dip = Clamp01(dip + kStepSeconds / (interactable && IsHeld() ? kDipSeconds : -kRiseSeconds));
}

void Button::Describe(Fields<Button>& fields) { fields.Extends<Control>(); }

Signal<>& Button::AnyClicked() {
  // Never deleted, so it stays valid while static objects are destroyed at exit.
  static auto* signal = new Signal<>;
  return *signal;
}

void Button::Click() {
  action.Send(Object());
  clicked.Raise();
  AnyClicked().Raise();
}

Ref<Picture> Button::Face() const { return Object().FindInChildren<Picture>(Search::IncludeInactive); }

void Button::WhenTapped() {
  if (interactable) Click();
}

void Toggle::Describe(Fields<Toggle>& fields) {
  fields.Extends<Control>();
  fields.Add("isOn", &Toggle::on);
  fields.Add("exclusive", &Toggle::exclusive);
  fields.Add("whenOn", &Toggle::whenOn).Optional();
  fields.Add("whenOff", &Toggle::whenOff).Optional();
}

void Toggle::SetOn(bool value) {
  if (on == value) return;
  SetOnQuietly(value);
  // A tab that is turned off raises changed but sends no action, so its receiver hears only of the
  // tab that was picked.
  if (value || !exclusive) action.Send(Object(), value);
  changed.Raise(value);
}

// Shows and hides the two objects even when the state stays the same, which WhenCreated needs to
// bring them in line with the authored state.
void Toggle::SetOnQuietly(bool value) {
  on = value;
  if (whenOn) whenOn->SetActive(on);
  if (whenOff) whenOff->SetActive(!on);
  // Turning a sibling off returns here, so the calls between tabs do not go round in circles.
  if (!on || !exclusive || !Object().Parent()) return;
  for (const Ref<SceneObject>& sibling : Object().Parent()->Children()) {
    const Ref<Toggle> other = sibling->Find<Toggle>();
    if (other && other.Get() != this && other->exclusive) other->SetOnQuietly(false);
  }
}

void Toggle::Flip() {
  // A tap on a tab that is already on changes nothing, yet still counts as a click below.
  SetOn(exclusive || !on);
  Button::AnyClicked().Raise();
}

void Toggle::WhenTapped() {
  if (interactable) Flip();
}

void Slider::Describe(Fields<Slider>& fields) {
  fields.Extends<Control>();
  fields.Add("value", &Slider::value);
  fields.Add("minValue", &Slider::minValue);
  fields.Add("maxValue", &Slider::maxValue);
  fields.Add("draggable", &Slider::draggable);
  fields.Add("bar", &Slider::bar);
  fields.Add("handle", &Slider::handle).Optional();
}

void Slider::SetValue(float newValue) {
  // NaN becomes the minimum, as it has no place in the range. With a range of 0 to 10, a 12 is
  // stored as 10, and a second 12 tells nobody.
  const float before =
      std::exchange(value, std::isnan(newValue) ? minValue : Clamp(newValue, minValue, maxValue));
  // Comes before the early return, so the bar also follows a change of minValue or maxValue.
  Show();
  if (value == before) return;
  action.Send(Object(), value);
  changed.Raise(value);
}

void Slider::WhenHeld(Vector2 pixel) {
  const Rect track = (bar ? bar->GetRect() : GetRect()).CanvasArea();
  // On a track from 100 to 300, a pointer at 150 gives 0.25, which is 2.5 in a range of 0 to 10.
  if (interactable)
    SetValue(Lerp(minValue, maxValue, InverseLerp(track.x, track.Max().x, ScreenToCanvas(pixel).x)));
}

void Slider::HandDown(Inherited& state) const { state.takesPointer &= draggable; }

void Slider::Show() const {
  const float fraction = InverseLerp(minValue, maxValue, value);
  if (bar) bar->fill = fraction;
  if (!handle) return;
  const Rect track = (bar ? bar->GetRect() : GetRect()).Area();
  // The position is local, so the handle's parent must share the track's origin.
  handle->SetLocalPosition(handle->LocalPosition().WithX(track.x + track.width * fraction));
}

void TextBox::Describe(Fields<TextBox>& fields) {
  fields.Extends<Button>();
  fields.Add("text", &TextBox::text);
  fields.Add("maxLength", &TextBox::maxLength);
  fields.Add("typed", &TextBox::typed);
  fields.Add("placeholder", &TextBox::placeholder).Optional();
}

TextBox::TextBox() {
  pressedScale = 1;
  // Hooked to the signal and not to the tap, so Click starts the editing too.
  clicked.Add([this] { BeginEditing(); });
}

bool TextBox::IsEditing() const { return editing.Get() == this; }

void TextBox::BeginEditing() {
  // The other box submits its text before this one takes over.
  if (editing && !IsEditing()) editing->EndEditing();
  editing = this;
}

void TextBox::EndEditing() {
  if (!IsEditing()) return;
  // Cleared before the signal, so a handler that disables this box does not submit twice, and one
  // that starts editing again is not undone.
  editing = nullptr;
  submitted.Raise(text);
}

void TextBox::Step() {
  if (IsEditing()) TakeKeys();
  // Asked again because TakeKeys may have ended the editing. The caret shows for 30 frames, then
  // hides for 30.
  const bool caret = IsEditing() && FrameCount() / kCaretBlinkFrames % 2 == 0;
  if (typed) typed->text = caret ? text + "|" : text;
  if (placeholder) placeholder->SetActive(text.empty() && !IsEditing());
}

void TextBox::TakeKeys() {
  // Whole code points, so that Backspace never leaves half a UTF-8 sequence and maxLength does not
  // count bytes.
  std::u32string codes = DecodeUtf8(text);
  if (input::WentDown(Key::Backspace) && !codes.empty()) codes.pop_back();
  for (const char32_t code : DecodeUtf8(input::TypedText())) {
    // Drops control characters such as a typed newline. Text already over the limit is kept but
    // cannot grow.
    if (code >= U' ' && (maxLength <= 0 || int(codes.size()) < maxLength)) codes += code;
  }
  if (std::string edited = EncodeUtf8(codes); edited != text) {
    text = std::move(edited);
    changed.Raise(text);
  }
  const bool remoteMoved = input::WentDown(Key::Up) || input::WentDown(Key::Down);
  // Comes last, so keys typed in the same frame are in the submitted text. A press on the box
  // itself goes on editing.
  if (input::WentDown(Key::Return) || remoteMoved || (input::PointerWentDown() && !IsHeld())) EndEditing();
}

}  // namespace engine
