#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class Texture;

struct DisplayOptions {
  std::string title;
  /// In pixels. 0 takes three quarters of a portrait Env().screenSize or all of a landscape one, and less on
  /// a small desktop.
  int width = 0;
  int height = 0;
  /// Draws without a window, and needs no desktop.
  bool offscreen = false;
  /// Starts on the whole screen.
  bool fullscreen = false;
  /// The resource path of the window's icon, a picture; none when empty.
  std::string icon;
};

struct FrameStatistics {
  int triangles = 0;
  int drawCalls = 0;
};

/// What one call to the device cost in a profiled frame.
struct DrawCost {
  /// The pass, what was drawn and the shader's features.
  std::string what;
  /// The process's own time, so the device's threads count too.
  double milliseconds = 0;
  /// That it changed, which leaves out what it drew over with the same colour.
  int64_t pixels = 0;
  int triangles = 0;
};

/// The window and its graphics device; one at a time. The simulation runs the same without it.
class Display {
 public:
  /// Throws std::runtime_error with one line for the user when there is no desktop or no OpenGL ES 3.
  explicit Display(const DisplayOptions& options);
  ~Display();
  /// Null when none is open.
  static Display* Current();

  /// Hands the window's events to engine/input, SetPaused and RequestQuit. F11 and Alt+Return switch
  /// between the window and the whole screen, and the game never sees them.
  void PumpEvents();
  /// The game stays letterboxed on the whole screen too. A desktop that refuses leaves the window as it was,
  /// with a warning in the log.
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;
  /// Draws the cameras and the overlay, letterboxed, and shows them.
  FrameStatistics DrawFrame();
  /// Draws and shows a frame as DrawFrame does, but waits for each call to the device and notes its cost. It
  /// takes many times as long.
  std::vector<DrawCost> ProfileFrame();
  /// Draws a frame and gives its pixels, without the letterbox.
  std::shared_ptr<Texture> Capture();
  /// The same as a PNG file. Throws std::runtime_error when it cannot be written.
  void SaveScreenshot(const std::string& filePath);
  /// Of the last frame drawn.
  FrameStatistics Statistics() const;

 private:
  struct Window;
  std::unique_ptr<Window> window;
};

/// What the graphics device holds now for meshes and textures, mipmaps and depth buffers included. With a
/// software rasteriser, this is the process's own memory.
struct DeviceMemory {
  int textures = 0;
  int64_t textureBytes = 0;
  int meshes = 0;
  int64_t meshBytes = 0;
};
DeviceMemory DeviceMemoryInUse();

/// "None" without a display.
std::string GraphicsDeviceName();

}  // namespace engine
