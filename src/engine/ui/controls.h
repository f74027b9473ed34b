#pragma once

#include "engine/core/signal.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"

namespace engine {

/// Stops the pointer at its rectangle. Only objects with one of these (or a subclass) are ever hit, so
/// decoration never gets in the way. Every live one on the topmost object hears the press. Points are pixels.
/// A press that was made before the object came on show, as a finger that is down when a panel pops up under
/// it, reaches nothing until it is lifted. A subclass that overrides WhenEnabled calls this one first.
class PointerArea : public Widget {
 public:
  bool IsHeld() const;
  /// The frame in which it last came on show.
  int ShownSince() const { return shownSince; }

  virtual void WhenPressed(Vector2 /*pixel*/) {}
  /// In every later frame of the press.
  virtual void WhenHeld(Vector2 /*pixel*/) {}
  /// Wherever the press ends, also when a scroll list takes it over.
  virtual void WhenReleased(Vector2 /*pixel*/) {}
  /// After WhenReleased, when the press ended on the object that it began on and never wandered as far as a
  /// swipe.
  virtual void WhenTapped() {}

 protected:
  void WhenEnabled() override;

 private:
  int shownSince = 0;
};

/// A call by name to the nearest component at or above the sender that lists the message. Authored as
/// `OnBuy`, or as `[OnPick, 3]` with an int or a text.
struct Action {
  static void Describe(Fields<Action>& fields);

  /// None when nobody lists it.
  Ref<SceneObject> Receiver(SceneObject& sender) const;
  /// Passes `value` unless an argument is authored. A message that nobody lists is a fault.
  void Send(SceneObject& sender, const std::any& value = {}) const;

  std::string message;
  std::optional<std::string> argument;
};

/// Something that the player operates. It dips while held and is greyed while not interactable.
class Control : public PointerArea {
 public:
  /// Whether a remote control starts on it, only ever starts on it for want of another, or passes it by.
  enum class Focus { Normal, First, Last, Never };

  static void Describe(Fields<Control>& fields);

  /// The dip of a press, for one that comes from a key.
  void Bump() { dip = 1; }
  void HandDown(Inherited& state) const override;

  bool interactable = true;
  float pressedScale = 0.92f;
  Focus focus = Focus::Normal;
  Action action;

 private:
  void LateStep() override;

  float dip = 0;
};
ENGINE_ENUM(Control::Focus, Normal, First, Last, Never)

class Button : public Control {
 public:
  static void Describe(Fields<Button>& fields);
  /// After the handlers of any button or toggle that the player or Click operated.
  static Signal<>& AnyClicked();

  /// Runs the handlers as a tap does, interactable or not.
  void Click();
  bool HasHandler() const { return !clicked.IsEmpty() || action.Receiver(Object()); }
  /// The picture that is its face: its own, or the first under it.
  Ref<Picture> Face() const;

  Signal<> clicked;

 private:
  void WhenTapped() override;
};

/// Its action gets the new state as a bool.
class Toggle : public Control {
 public:
  static void Describe(Fields<Toggle>& fields);

  bool IsOn() const { return on; }
  /// Tells the handlers when that changes the state.
  void SetOn(bool value);
  void SetOnQuietly(bool value);
  /// What a tap does.
  void Flip();

  Ref<SceneObject> whenOn, whenOff;
  /// A tab: a tap only turns it on, which quietly turns its siblings off.
  bool exclusive = false;
  Signal<bool> changed;

 private:
  void WhenCreated() override { SetOnQuietly(on); }
  void WhenTapped() override;

  bool on = false;
};

/// A bar that shows a value, and that sets it by dragging when `draggable`. Its action gets the float.
class Slider : public Control {
 public:
  static void Describe(Fields<Slider>& fields);

  float Value() const { return value; }
  /// Clamped to the range.
  void SetValue(float newValue);

  float minValue = 0, maxValue = 1;
  bool draggable = false;
  Ref<Picture> bar;
  Ref<SceneObject> handle;
  Signal<float> changed;

 private:
  void WhenCreated() override { Show(); }
  void WhenPressed(Vector2 pixel) override { WhenHeld(pixel); }
  void WhenHeld(Vector2 pixel) override;
  void HandDown(Inherited& state) const override;
  void Show() const;

  float value = 0;
};

/// One line that the player types. A click starts the editing; Return or a press elsewhere ends it.
class TextBox : public Button {
 public:
  static void Describe(Fields<TextBox>& fields);

  TextBox();
  void BeginEditing();
  void EndEditing();
  bool IsEditing() const;

  std::string text;
  /// In characters; 0 sets no limit.
  int maxLength = 0;
  Ref<Label> typed;
  Ref<SceneObject> placeholder;
  Signal<const std::string&> changed, submitted;

 private:
  void WhenDisabled() override { EndEditing(); }
  void Step() override;
  void TakeKeys();
};

}  // namespace engine
