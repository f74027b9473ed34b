/*
 * Bakes the start-up movie from one SVG logo. PlanSplash offers a single job, or none if the logo
 * does not exist, and binds the path so that BakeSplash can run later. BakeSplash first draws the
 * SVG to a PNG, and ffmpeg then moves that picture over the glow that kAnimation generates.
 */
#include "bake/movie/splash.h"

#include "bake/files.h"
#include "bake/program.h"

namespace tamber::bake {
namespace {

/// The frame is square and fades to black at its rim, so it suits a portrait screen and a television alike.
constexpr const char* kAnimation =
    "color=black:180x180:rate=30:duration=2,format=gbrp,"
    "geq=r='58*pow(max(0,1-hypot(X-90,Y-90)/90),1.3)':g='168*pow(max(0,1-hypot(X-90,Y-90)/90),1.3)':"
    "b='255*max(0,1-hypot(X-90,Y-90)/90)',scale=720:720[glow];"
    "[glow][0]overlay=x=(W-w)/2:y='(H-h)/2-520*exp(-6*t)*abs(cos(9*t))',"
    "fade=in:duration=0.2,fade=out:start_time=1.65:duration=0.3,format=yuv420p";

Outputs BakeSplash(const Path& logo) {
  const ScratchFolder scratch;
  RunProgram({"rsvg-convert", "--width", "640", "--output", scratch / "logo.png", logo});
  // At the start the logo sits 520 pixels above the centre. It first gets there when 9t reaches a
  // quarter turn, at about 0.17 seconds.
  RunProgram({"ffmpeg",
              "-loglevel",
              "error",
              "-i",
              scratch / "logo.png",
              "-filter_complex",
              kAnimation,
              "-r",
              "30",
              "-t",
              "2",
              "-codec:v",
              "libx264",
              "-preset",
              "veryfast",
              "-crf",
              "18",
              "-threads",
              "1",
              scratch / "splash.mp4"});
  return {{"let_2.mp4", ReadBytes(scratch / "splash.mp4")}};
}

}  // namespace

std::vector<Job> PlanSplash(const Path& source) {
  const Path logo = source / "sprites/logo/logo.svg";
  if (!exists(logo)) return {};
  return {{"splash", {logo}, std::bind_front(BakeSplash, logo)}};
}

}  // namespace tamber::bake
