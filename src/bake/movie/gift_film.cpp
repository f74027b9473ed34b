#include "bake/movie/gift_film.h"

#include <fmt/core.h>

#include "bake/files.h"
#include "bake/images/sprite_sheet.h"
#include "bake/program.h"

namespace tamber::bake {
namespace {

constexpr int kWidth = 480, kHeight = 300;
constexpr float kSeconds = 3;
/// Where the pieces of 128 by 128 drawn at 1.6 times stand, so that the box rests near the bottom.
constexpr int kBoxX = (kWidth - 205) / 2, kBoxY = 104;
/// The mouth of the box, where the treasure springs from, and the pull that brings it down, in pixels.
constexpr float kMouthX = kWidth / 2.f, kMouthY = 206, kGravity = 700;

/// One coin or diamond thrown out of the box. It leaves the frame before the film starts over.
struct Throw {
  const char* piece;
  float at, across, up;
};
constexpr Throw kThrows[] = {
    {"coin", 0.80f, -170, 470},    {"diamond", 0.84f, 150, 500},  {"coin", 0.90f, 240, 450},
    {"coin", 0.95f, -260, 440},    {"diamond", 1.00f, -150, 510}, {"coin", 1.05f, 190, 480},
    {"diamond", 1.10f, 290, 430},  {"coin", 1.16f, -210, 460},    {"coin", 1.22f, 160, 520},
    {"diamond", 1.28f, -300, 420},
};
constexpr float kThrowSeconds = 1.6f;

/// Sparkles that wink around the open box: where, and from when for a quarter of a second.
struct Wink {
  int x, y;
  float at;
};
constexpr Wink kWinks[] = {{150, 70, 1.1f}, {330, 40, 1.4f}, {100, 150, 1.7f}, {370, 130, 2.0f}};

/// The sunburst behind: sky-blue rays on blue that turn by one ray in the film's length, under a gold glow.
std::string Backdrop() {
  const std::string ray =
      fmt::format("gt(sin(12*atan2(Y-{0},X-{1})+T*{2}),0)", kMouthY, kMouthX, 2 * 3.14159265 / kSeconds);
  const std::string glow = fmt::format("pow(max(0,1-hypot(X-{},Y-{})/280),2)", kMouthX, kMouthY);
  const auto channel = [&](int blue, int sky, int gold) {
    return fmt::format("'({0}+{1}*{3})*(1-{4})+{2}*{4}'", blue, sky - blue, gold, ray, glow);
  };
  return fmt::format("color=black:{}x{}:rate=30:duration={},format=gbrp,geq=r={}:g={}:b={}", kWidth, kHeight,
                     kSeconds, channel(59, 105, 255), channel(140, 204, 226), channel(242, 251, 140));
}

/// The lid's lift: shut while the box shakes, up at once, and back down before the film starts over.
constexpr const char* kLidLift =
    "if(lt(t,0.7),0,if(lt(t,2.5),-110*min(1,(t-0.7)/0.15),-110*max(0,1-(t-2.5)/0.35)))";
constexpr const char* kShake = "if(lt(t,0.7),7*sin(t*42),0)";

std::string FilterGraph() {
  // Inputs: 0 shadow, 1 box, 2 lid (repeated, so that it can turn), 3 coin, 4 diamond, 5 glint.
  std::string graph = Backdrop() + "[sky];";
  int coins = 0, diamonds = 0;
  for (const Throw& item : kThrows) (std::string_view(item.piece) == "coin" ? coins : diamonds) += 1;
  graph += fmt::format("[3]split={}", coins);
  for (int i = 0; i < coins; ++i) graph += fmt::format("[coin{}]", i);
  graph += fmt::format(";[4]split={}", diamonds);
  for (int i = 0; i < diamonds; ++i) graph += fmt::format("[diamond{}]", i);
  graph += fmt::format(";[5]split={}", std::size(kWinks));
  for (size_t i = 0; i < std::size(kWinks); ++i) graph += fmt::format("[glint{}]", i);
  graph += fmt::format(";[sky][0]overlay=x={}:y={}[layer]", kBoxX, kBoxY);

  coins = diamonds = 0;
  for (const Throw& item : kThrows) {
    const bool coin = std::string_view(item.piece) == "coin";
    const std::string time = fmt::format("(t-{})", item.at);
    graph += fmt::format(
        ";[layer][{}{}]overlay=x='{}+{}*{}-w/2':y='{}-{}*{}+{}*{}*{}-h/2':enable='between(t,{},{})'[layer]",
        item.piece, coin ? coins++ : diamonds++, kMouthX, item.across, time, kMouthY, item.up, time,
        kGravity / 2, time, time, item.at, item.at + kThrowSeconds);
  }
  graph += fmt::format(";[layer][1]overlay=x='{}+{}':y={}[layer]", kBoxX, kShake, kBoxY);
  // The lid tips back as it rises; turning it widens its picture, which stays centred on the same point.
  graph += fmt::format(
      ";[2]rotate=a='-0.3*min(1,-({})/110)':ow='hypot(iw,ih)':oh='hypot(iw,ih)':c=none[lid]"
      ";[layer][lid]overlay=x='{}+{}-(w-205)/2':y='{}+{}-(h-205)/2':shortest=1[layer]",
      kLidLift, kBoxX, kShake, kBoxY, kLidLift);
  for (size_t i = 0; i < std::size(kWinks); ++i) {
    const Wink& wink = kWinks[i];
    graph += fmt::format(";[layer][glint{}]overlay=x={}-w/2:y={}-h/2:enable='between(t,{},{})'[layer]", i,
                         wink.x, wink.y, wink.at, wink.at + 0.25f);
  }
  return graph + ";[layer]format=yuv420p";
}

Outputs BakeGiftFilm(const Path& pieces, const std::vector<Path>& shared) {
  const ScratchFolder scratch;
  const SpriteSheet sheet(pieces);
  const std::vector<Image> images = sheet.Draw(shared);
  for (size_t i = 0; i < images.size(); ++i)
    WriteAtomically(scratch / (sheet.Sprites()[i].names[0] + ".png"), images[i].ToPng());
  const std::string seconds = fmt::format("{}", kSeconds);
  std::vector<std::string> command{"ffmpeg", "-loglevel", "error"};
  for (const char* piece : {"shadow", "box", "lid", "coin", "diamond", "glint"}) {
    if (std::string_view(piece) == "lid")
      command.insert(command.end(), {"-loop", "1", "-framerate", "30", "-t", seconds});
    command.insert(command.end(), {"-i", scratch / (piece + std::string(".png"))});
  }
  command.insert(command.end(),
                 {"-filter_complex", FilterGraph(), "-r", "30", "-t", seconds, "-codec:v", "libx264",
                  "-preset", "veryfast", "-crf", "23", "-threads", "1", scratch / "film.mp4"});
  RunProgram(std::move(command));
  return {{"SuperGift.mp4", ReadBytes(scratch / "film.mp4")}};
}

}  // namespace

std::vector<Job> PlanGiftFilm(const Path& source) {
  const Path pieces = source / "movies/super_gift.svg";
  if (!exists(pieces)) return {};
  const std::vector<Path> shared = {source / "sprites/_toy.svg"};
  std::vector<Path> inputs = shared;
  inputs.push_back(pieces);
  return {{"super_gift", inputs, std::bind_front(BakeGiftFilm, pieces, shared)}};
}

}  // namespace tamber::bake
