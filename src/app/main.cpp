/*
 * Runs the game from the command line to its exit status: the options, then the data folder and
 * content, then the window and sound, then the first scene and the loop that plays until the
 * player quits. Help and the version leave before the data folder is touched. A standard exception
 * on the way ends in one handler, which logs it, prints it and closes the game down.
 */
#include <fmt/core.h>

#include <random>

#include "app/close_signals.h"
#include "app/game.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/core/log.h"
#include "engine/io/web.h"
#include "engine/math/random.h"
#include "engine/render/display.h"
#include "engine/scene/frame.h"

int main(int argc, char** argv) try {
  engine::GuardStandardStreams();
  const std::optional<tamber::Options> options = tamber::ParseOptions({argv + 1, argv + argc});
  if (!options) return EXIT_SUCCESS;

  tamber::CloseOnSignals();
  // Comes before the display, so that missing content stops the program before a window opens.
  tamber::PrepareGame(*options);
  engine::Display display({.title = "Tamber Run",
                           .width = options->windowWidth,
                           .height = options->windowHeight,
                           .fullscreen = options->fullscreen,
                           .icon = "textures/desktop/icon"});
  const bool heard = engine::OpenAudioDevice();
  engine::SeedRandom(std::random_device()());
  engine::SetCalendar(engine::SystemCalendar());
  engine::SetUrlOpener(engine::SystemUrlOpener);

  tamber::StartGame(*options);
  // Only once the game has started, so that a start that fails says only why.
  if (!heard) {
    constexpr const char* kSilent = "there is no sound device, so the game plays without sound";
    engine::LogToFile(engine::LogLevel::Warning, kSilent);
    engine::Print(stderr, "tamber: {}\n", kSilent);
  }
  tamber::PlayInWindow(display);
  tamber::EndGame();
  engine::CloseAudioDevice();
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  // The log, when it is open, keeps why the game stopped.
  engine::LogToFile(engine::LogLevel::Error, error.what());
  engine::Print(stderr, "tamber: {}\n", error.what());
  // The display is already destroyed here, and the throw may have come before the game was
  // prepared.
  tamber::EndGame();
  engine::CloseAudioDevice();
  return EXIT_FAILURE;
}
