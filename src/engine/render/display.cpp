/*
 * Opens a window with an OpenGL ES 3 context through SDL and drives one Painter in it. Display is
 * a thin front: its Window owns SDL, the window, the context, the painter and the event handler.
 * DrawFrame, ProfileFrame and Capture go through Window::Paint, which letterboxes the game's shape
 * into the drawable area and keeps the frame's statistics. PumpEvents works out the same letterbox
 * in window units, so that input lines up with the picture. A file-wide pointer keeps a second
 * Display from opening while one lives.
 */
#include "engine/render/display.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <fmt/core.h>

#ifdef __SANITIZE_ADDRESS__
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <fstream>

#include "engine/core/environment.h"
#include "engine/core/log.h"
#include "engine/render/gl/painter.h"
#include "engine/render/texture.h"
#include "engine/render/window_events.h"

namespace engine {
namespace {

constexpr int kSamples = 4;

// Set once a Display's window is fully built and cleared before that window is torn down, so
// whoever finds it non-null may use the context.
Display* current = nullptr;

/// What an unloaded driver held in its globals would be reported as leaked.
void KeepDriversForLeakChecks() {
#ifdef __SANITIZE_ADDRESS__
  std::vector<std::string> libraries;
  // The walk only gathers names. It holds the loader's lock, so dlopen waits until it is over.
  dl_iterate_phdr(
      [](dl_phdr_info* library, size_t, void* list) {
        static_cast<std::vector<std::string>*>(list)->push_back(library->dlpi_name);
        // Anything but 0 would end the walk at the first library.
        return 0;
      },
      &libraries);
  // RTLD_NOLOAD loads nothing new. It finds the library already in memory, and RTLD_NODELETE then
  // pins it there until the process ends.
  for (const std::string& library : libraries)
    dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

/// SDL's video and gamepad support, for as long as this lives.
class VideoSystem {
 public:
  explicit VideoSystem(bool offscreen) {
    // With the hint at 1, Ctrl+C ends an offscreen process in the usual way. At 0, SDL catches the
    // signal and turns it into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
    // The override priority beats a driver named in the environment.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // SDL_GetHint also sees the environment variable, so a driver that the user picked counts as
    // chosen, even one that shows nothing.
    const bool chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // Without a desktop SDL falls back on a driver that shows nothing.
    const std::string_view driver = started ? SDL_GetCurrentVideoDriver() : "";
    if (!started || (!chosen && (driver == "offscreen" || driver == "dummy"))) {
      // The destructor does not run when the constructor throws, so SDL is shut down here.
      SDL_Quit();
      throw std::runtime_error("There is no display to open a window on. Start the game from a desktop.");
    }
    // The result is ignored: without gamepad support the game still starts.
    if (!offscreen) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  ~VideoSystem() { SDL_Quit(); }
};

// A size given in full wins. Otherwise the game's screen is scaled to fit the desktop: a 1080x1920
// game on a usable 1920x1040 takes min(0.75, 1.64, 0.498), which makes a window of about 538x957.
Vector2 WindowSize(const DisplayOptions& options) {
  if (options.width > 0 && options.height > 0) return {float(options.width), float(options.height)};
  const Vector2 screen = Env().screenSize;
  float scale = screen.y > screen.x ? 0.75f : 1;
  // An offscreen run skips the desktop's bounds, and a failed query leaves the scale as it is.
  if (SDL_Rect desktop; !options.offscreen && SDL_GetDisplayUsableBounds(0, &desktop) == 0) {
    constexpr float kRoomForFrame = 0.92f;
    scale = std::min({scale, desktop.w * kRoomForFrame / screen.x, desktop.h * kRoomForFrame / screen.y});
  }
  return screen * scale;
}

/// The largest area of the game's shape in the middle of a window.
PixelRect Letterbox(int width, int height) {
  // The smaller ratio wins, so both sides fit. A 400x800 game in a 1000x800 window gets min(2.5,
  // 1) = 1 and lies at x 300, 400 wide, with bars left and right. The sides are at least 1, so a
  // tiny window never gives an empty area.
  const Vector2 screen = Env().screenSize;
  const float scale = std::min(width / screen.x, height / screen.y);
  const int shownWidth = std::max(1, RoundToInt(screen.x * scale));
  const int shownHeight = std::max(1, RoundToInt(screen.y * scale));
  return {(width - shownWidth) / 2, (height - shownHeight) / 2, shownWidth, shownHeight};
}

std::string DeviceName() {
  // Null when no context is current, so this is asked only after Open has succeeded.
  const GLubyte* name = glGetString(GL_RENDERER);
  return name ? reinterpret_cast<const char*>(name) : "Unknown";
}

bool IsSoftwareDevice() {
  const std::string name = DeviceName();
  // The marks are looked for anywhere in the name, because drivers add details around them. Case
  // matters.
  return std::ranges::any_of(std::array{"llvmpipe", "softpipe", "SwiftShader", "Software"},
                             [&](const char* mark) { return name.find(mark) != std::string::npos; });
}

}  // namespace

struct Display::Window {
  explicit Window(const DisplayOptions& options) : video(options.offscreen), offscreen(options.offscreen) {
    // Only a context can tell what the device is, so a real one gets a second window, multisampled.
    bool open = Open(options, 0);
    // Open replaces the first window and its context. If multisampling is refused, a plain window
    // is opened again in place of the failed one.
    if (open && !offscreen && !IsSoftwareDevice()) open = Open(options, kSamples) || Open(options, 0);
    if (!open) throw std::runtime_error(fmt::format("OpenGL ES 3 is not available: {}", SDL_GetError()));
    // A software device has no time to spare for waiting on the monitor.
    SDL_GL_SetSwapInterval(IsSoftwareDevice() ? 0 : 1);
    // Drivers are loaded by the time a context exists, so they are found in memory here.
    KeepDriversForLeakChecks();
    // The painter's rehearsal draws while nobody sees it.
    painter.emplace(IsSoftwareDevice());
    if (!options.icon.empty()) SetIcon(options.icon);
    // Capturing this is sound because Display holds the Window by pointer, so it never moves.
    events.switchScreen = [this] { SetFullscreen(!IsFullscreen()); };
    // Open creates the window hidden. It appears only now, with its icon set and the painter
    // ready.
    SDL_ShowWindow(handle.get());
    if (options.fullscreen) SetFullscreen(true);
  }

  void SetIcon(const std::string& path) {
    const std::shared_ptr<Texture> picture = Texture::Load(path);
    if (!picture) {
      ReportFault(fmt::format("The window's icon {} is missing", path));
      return;
    }
    // The picture's rows run from the bottom up, a surface's from the top down.
    std::vector<Color32> pixels;
    const std::vector<Color32>& rows = picture->Pixels();
    for (int row = picture->Height() - 1; row >= 0; --row) {
      const auto start = rows.begin() + ptrdiff_t(row) * picture->Width();
      pixels.insert(pixels.end(), start, start + picture->Width());
    }
    // The surface borrows the pixels instead of copying them, so the vector must outlive it. SDL
    // keeps its own copy for the icon, which is why the surface can be freed right after.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), picture->Width(), picture->Height(), 32,
                                           picture->Width() * int(sizeof(Color32)), SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(handle.get(), surface);
    SDL_FreeSurface(surface);
  }

  bool IsFullscreen() const { return (SDL_GetWindowFlags(handle.get()) & SDL_WINDOW_FULLSCREEN) != 0; }

  void SetFullscreen(bool fullscreen) {
    // Besides sparing work, this keeps a repeated request from overwriting the remembered size
    // with that of the whole screen.
    if (fullscreen == IsFullscreen()) return;
    if (fullscreen) SDL_GetWindowSize(handle.get(), &windowedWidth, &windowedHeight);
    // The desktop's own mode: switching the monitor's mode would take seconds and upset the other windows.
    if (SDL_SetWindowFullscreen(handle.get(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      LogWarning(fmt::format("The desktop refused to switch the window's full screen: {}", SDL_GetError()));
      return;
    }
    // Not every desktop gives the window back its size.
    if (!fullscreen) SDL_SetWindowSize(handle.get(), windowedWidth, windowedHeight);
  }

  bool Open(const DisplayOptions& options, int samples) {
    // The context goes before the window it was made for. On a first call both are null already.
    context.reset();
    handle.reset();
    // SDL reads these when it creates the window and the context, so they must be set before
    // either.
    const std::pair<SDL_GLattr, int> attributes[] = {{SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES},
                                                     {SDL_GL_CONTEXT_MAJOR_VERSION, 3},
                                                     {SDL_GL_CONTEXT_MINOR_VERSION, 0},
                                                     {SDL_GL_RED_SIZE, 8},
                                                     {SDL_GL_GREEN_SIZE, 8},
                                                     {SDL_GL_BLUE_SIZE, 8},
                                                     {SDL_GL_DEPTH_SIZE, 24},
                                                     {SDL_GL_MULTISAMPLEBUFFERS, samples > 0},
                                                     {SDL_GL_MULTISAMPLESAMPLES, samples}};
    for (const auto& [attribute, value] : attributes) SDL_GL_SetAttribute(attribute, value);
    const Vector2 size = WindowSize(options);
    handle.reset(SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, RoundToInt(size.x),
        RoundToInt(size.y),
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    // Creating the context also makes it current, which the device queries and the painter rely
    // on.
    if (handle) context.reset(SDL_GL_CreateContext(handle.get()));
    return context != nullptr;
  }

  PixelRect Paint(bool whole) {
    int width = 0, height = 0;
    // Asked in pixels, which can outnumber the window's own units on a dense display.
    SDL_GL_GetDrawableSize(handle.get(), &width, &height);
    const PixelRect area = Letterbox(width, height);
    // The second argument tells the painter that there are no bars, so it may skip clearing the
    // window.
    statistics = painter->PaintFrame(area, area.width == width && area.height == height, whole);
    return area;
  }

  // The order of the members matters, as they are destroyed from last to first: the painter goes
  // while its context lives, the context before the window, and SDL last.
  VideoSystem video;
  bool offscreen;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> handle{nullptr, SDL_DestroyWindow};
  std::unique_ptr<void, void (*)(void*)> context{nullptr, SDL_GL_DeleteContext};
  std::optional<Painter> painter;
  WindowEvents events;
  FrameStatistics statistics;
  /// What the window had before it took the whole screen.
  int windowedWidth = 0;
  int windowedHeight = 0;
};

Display::Display(const DisplayOptions& options) {
  if (current) throw std::logic_error("A display is already open");
  // Built before current is set, so if it throws, no display counts as open and another try is
  // possible.
  window = std::make_unique<Window>(options);
  current = this;
}

// The window is a member and is destroyed after this body, so Current() is already null while the
// painter is torn down.
Display::~Display() { current = nullptr; }

Display* Display::Current() { return current; }

void Display::PumpEvents() {
  int width = 0, height = 0;
  // Window units, not pixels, because SDL reports the mouse in them.
  SDL_GetWindowSize(window->handle.get(), &width, &height);
  const PixelRect area = Letterbox(width, height);
  window->events.Pump({float(area.x), float(area.y), float(area.width), float(area.height)});
}

void Display::SetFullscreen(bool fullscreen) { window->SetFullscreen(fullscreen); }

bool Display::IsFullscreen() const { return window->IsFullscreen(); }

FrameStatistics Display::DrawFrame() {
  window->Paint(false);
  // Nothing waits for a picture that nobody sees, so frames would only pile up.
  if (window->offscreen) glFinish();
  SDL_GL_SwapWindow(window->handle.get());
  return window->statistics;
}

std::vector<DrawCost> Display::ProfileFrame() {
  std::vector<DrawCost> costs;
  window->painter->ProfileInto(&costs);
  window->Paint(false);
  // The list is a local, so the painter must let go of it before this returns.
  window->painter->ProfileInto(nullptr);
  SDL_GL_SwapWindow(window->handle.get());
  return costs;
}

std::shared_ptr<Texture> Display::Capture() {
  // The pixels are read before any swap, since a swap leaves the back buffer undefined. Rows come
  // from the bottom up, as Texture holds them.
  const PixelRect area = window->Paint(true);
  std::vector<Color32> pixels(size_t(area.width) * area.height);
  glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Blending leaves its own alpha in the window, which would make parts of the picture
  // see-through.
  for (Color32& pixel : pixels) pixel.a = 255;
  auto picture = std::make_shared<Texture>(area.width, area.height);
  picture->SetPixels(0, 0, area.width, area.height, pixels);
  return picture;
}

void Display::SaveScreenshot(const std::string& filePath) {
  std::ofstream file(filePath, std::ios::binary);
  // The flush brings out errors such as a full disk while they can still be reported. A file that
  // did not open ends in the same exception.
  if (!(file << Capture()->EncodePng() << std::flush)) throw std::runtime_error("Cannot write " + filePath);
}

FrameStatistics Display::Statistics() const { return window->statistics; }

std::string GraphicsDeviceName() { return current ? DeviceName() : "None"; }

}  // namespace engine
