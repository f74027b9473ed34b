/*
 * Drains SDL's event queue and passes keys, text, pointer, wheel and controller events on to the
 * engine's input, and quitting and focus to the frame loop. Pump dispatches each event. What must
 * outlast one event is kept in members: the key that switched the screen, the arrow each stick
 * axis holds down, and whether focus is lost, so that presses and releases stay paired across
 * calls.
 */
#include "engine/render/window_events.h"

#include <SDL.h>

#include "engine/core/environment.h"
#include "engine/scene/frame.h"

namespace engine {
namespace {

std::optional<Key> KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SELECT:
      return Env().tv ? Key::RemoteCenter : Key::Return;
    default:
      // SDL numbers these keys by their character, 'a' being 97, and Key has to use the same
      // numbers for the cast to hold. Keys without a character, such as F1, lie far above
      // SDLK_DELETE and are dropped unless listed above.
      return code > 0 && code <= SDLK_DELETE ? std::optional(Key(code)) : std::nullopt;
  }
}

std::optional<Key> KeyOfButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::Right;
    case SDL_CONTROLLER_BUTTON_A:
      return Key::JoystickButton0;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
    case SDL_CONTROLLER_BUTTON_START:
      return Key::Escape;
    default:
      return std::nullopt;
  }
}

void Feed(std::optional<Key> key, bool down) {
  if (key) input::FeedKey(*key, down);
}

}  // namespace

void WindowEvents::Pump(const Rect& picture) {
  // From window pixels, counted from the top, to the engine's screen, counted from the bottom.
  // Half a pixel is added to hit the pixel's centre: in a picture 100 high at y 0, row 0 becomes
  // 0.995 of the height. Points beside the picture fall outside 0 to 1 and are not clamped here.
  const auto onScreen = [&picture](int x, int y) {
    return Scale({(x + 0.5f - picture.x) / picture.width, 1 - (y + 0.5f - picture.y) / picture.height},
                 Env().screenSize);
  };
  for (SDL_Event event; SDL_PollEvent(&event);) {
    switch (event.type) {
      case SDL_QUIT:
        RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocus(false);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocus(true);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Asked first, so that the Return of Alt+Return does not also reach the game.
        if (SwitchesScreen(event.key)) break;
        Feed(KeyOf(event.key.keysym.sym), event.type == SDL_KEYDOWN);
        break;
      case SDL_TEXTINPUT:
        input::FeedText(event.text.text);
        break;
      case SDL_MOUSEMOTION:
        input::FeedPointerMove(onScreen(event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        input::FeedPointerButton(event.type == SDL_MOUSEBUTTONDOWN, onScreen(event.button.x, event.button.y));
        break;
      case SDL_MOUSEWHEEL:
        input::FeedWheel(event.wheel.preciseY);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // SDL reports buttons and axes only for controllers that have been opened.
        SDL_GameControllerOpen(event.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        // On removal `which` is an instance id, whereas on adding it is a device index.
        SDL_GameControllerClose(SDL_GameControllerFromInstanceID(event.cdevice.which));
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        Feed(KeyOfButton(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION:
        // Lets through only the left stick's axes, 0 and 1, which MoveStick uses as array indices.
        if (event.caxis.axis > SDL_CONTROLLER_AXIS_LEFTY) break;
        MoveStick(event.caxis.axis, event.caxis.value / float(SDL_JOYSTICK_AXIS_MAX));
        break;
    }
  }
}

bool WindowEvents::SwitchesScreen(const SDL_KeyboardEvent& key) {
  const SDL_Keycode code = key.keysym.sym;
  if (key.type == SDL_KEYUP) {
    // The release is swallowed by key alone, since Alt may have been let go first.
    if (switchKeyHeld != code) return false;
    switchKeyHeld.reset();
    return true;
  }
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  if (code != SDLK_F11 && !(alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) return false;
  switchKeyHeld = code;
  // Repeats while the key is held are swallowed without switching back and forth.
  if (!key.repeat && switchScreen) switchScreen();
  return true;
}

void WindowEvents::MoveStick(int axis, float tilt) {
  // It lets go later than it presses, so that a trembling thumb does not repeat.
  constexpr float kPress = 0.6f, kRelease = 0.35f;
  constexpr Key kArrows[2][2] = {{Key::Left, Key::Right}, {Key::Up, Key::Down}};
  // Only the horizontal axis also feeds an analogue value. The clamp matters at full left, where
  // -32768 / 32767 falls just below -1.
  if (axis == SDL_CONTROLLER_AXIS_LEFTX)
    input::FeedStick(std::abs(tilt) < kRelease ? 0 : Clamp(tilt, -1.f, 1.f));
  std::optional<Key>& held = stickKeys[axis];
  const Key arrow = kArrows[axis][tilt > 0];
  // The old arrow is released before a new one is pressed, so a stick thrown from 0.7 to -0.7 in
  // one event lets go of Right and then presses Left. A tilt of 0.5 keeps an arrow that is held
  // but does not press one.
  if (held != arrow || std::abs(tilt) < kRelease) Feed(std::exchange(held, {}), false);
  if (!held && std::abs(tilt) > kPress) Feed(held = arrow, true);
}

void WindowEvents::SetFocus(bool focused) {
  // Focus events that change nothing stop here, so pausing happens once per change.
  if (std::exchange(paused, !focused) == !focused) return;
  // Keys let go while another window has the focus send no release here, and would otherwise stay
  // down.
  if (paused) input::FeedReleaseAll();
  SetPaused(paused);
}

}  // namespace engine
