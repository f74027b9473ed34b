#include <fmt/core.h>

#include <random>

#include "app/game.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/io/web.h"
#include "engine/math/random.h"
#include "engine/render/display.h"
#include "engine/scene/frame.h"

int main(int argc, char** argv) try {
  engine::GuardStandardStreams();
  const std::optional<tamber::Options> options = tamber::ParseOptions({argv + 1, argv + argc});
  if (!options) return EXIT_SUCCESS;

  tamber::PrepareGame(*options);
  engine::Display display({.title = "Tamber Run",
                           .width = options->windowWidth,
                           .height = options->windowHeight,
                           .fullscreen = options->fullscreen,
                           .icon = "textures/desktop/icon"});
  engine::OpenAudioDevice();
  engine::SeedRandom(std::random_device()());
  engine::SetCalendar(engine::SystemCalendar());
  engine::SetUrlOpener(engine::SystemUrlOpener);

  tamber::StartGame(*options);
  tamber::PlayInWindow(display);
  tamber::EndGame();
  engine::CloseAudioDevice();
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  engine::CloseAudioDevice();
  engine::Print(stderr, "tamber: {}\n", error.what());
  return EXIT_FAILURE;
}
