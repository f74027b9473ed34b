#include "bake/movie/splash.h"

#include "bake/files.h"
#include "bake/program.h"

namespace tamber::bake {
namespace {

/// The frame is square and fades to black at its rim, so it suits a portrait screen and a television alike.
constexpr const char* kAnimation =
    "color=0x3aa8ff:720x720:rate=1:duration=1,format=gbrp,"
    "geq=r='r(X,Y)*pow(max(0,1-hypot(X-360,Y-360)/360),1.3)':"
    "g='g(X,Y)*pow(max(0,1-hypot(X-360,Y-360)/360),1.3)':"
    "b='b(X,Y)*pow(max(0,1-hypot(X-360,Y-360)/360),1.1)',loop=-1:1,settb=1/30,setpts=N[glow];"
    "[glow][0]overlay=x=(W-w)/2:y='(H-h)/2-520*exp(-6*t)*abs(cos(9*t))',"
    "fade=in:duration=0.2,fade=out:start_time=1.65:duration=0.3,format=yuv420p";

Outputs BakeSplash(const Path& logo) {
  const ScratchFolder scratch;
  RunProgram({"rsvg-convert", "--width", "640", "--output", scratch / "logo.png", logo});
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
