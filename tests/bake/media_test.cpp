/*
 * Bakes small sprites, scores and effects and decodes the results, then measures the media that
 * the build has already made. The MediaBaking tests write sources to scratch folders and run the
 * real bakers on them, while the Shipped tests only read finished files, found from the place of
 * the test program. Pictures are read back through Image and sound through Wave, and outside
 * programs such as convert, ffprobe and ffmpeg serve as a second opinion or open what those two do
 * not, so they must be installed.
 */
#include <fmt/core.h>

#include <cmath>
#include <cstring>
#include <sstream>

#include "bake/audio/wave.h"
#include "bake/bake_fixture.h"
#include "bake/images/image.h"
#include "bake/program.h"
#include "engine/io/document.h"

namespace tamber::bake {
namespace {

using engine::Document;
using testing::ElementsAre;
using testing::IsEmpty;

using MediaBaking = BakeFixture;

/// What the build baked from the game's own content.
Path Shipped(const Path& file) {
  // Starts from the running program, so the current folder does not matter: /build/tests/x leads
  // to /build/content.
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content" / file;
}

std::vector<int> Ints(const Document& list) {
  std::vector<int> numbers;
  for (const Document& item : list.Items()) numbers.push_back(item.Int());
  return numbers;
}

TEST_F(MediaBaking, AnAtlasIndexesEachSpriteAndBleedsItsColour) {
  // An ASSERT, as all that follows reads the files this bake makes.
  ASSERT_THAT(
      ErrorsFor({{"sprites/_shared.svg", "<svg><style>.hot { fill: red }</style></svg>"},
                 {"sprites/kit/sheet.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" data-scale="2">
                   <symbol id="frame" viewBox="0 0 10 6" data-border="1 2 3 0" data-also="007">
                     <rect class="hot" width="5" height="6"/>
                   </symbol>
                   <symbol id="block" viewBox="0 0 4 4"><rect width="4" height="4" fill="green"/></symbol></svg>)"},
                 {"sprites/kit/veil.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="30">
                   <rect width="8" height="30" fill="blue" opacity="0.2"/></svg>)"}}),
      IsEmpty());
  const Document sprites = Document::Parse(Baked("UI/Atals/kit.yaml"), "kit")["sprites"];
  const Image atlas = Image::FromPng(Baked("UI/Atals/kit.png"));

  // A rect is x, y, width and height. The scale of 2 turns the 10 by 6 view box into 20 by 12
  // pixels and the border 1 2 3 0 into 2 4 6 0; the place in the atlas is left open.
  const std::vector<int> frame = Ints(sprites["frame"]["rect"]);
  EXPECT_THAT(frame, ElementsAre(testing::_, testing::_, 20, 12));
  EXPECT_THAT(Ints(sprites["frame"]["border"]), ElementsAre(2, 4, 6, 0));
  // data-also gives a second name to the same rect, not a second copy in the atlas.
  EXPECT_EQ(Ints(sprites["007"]["rect"]), frame);
  // The red covers 5 of 10 units, so columns 0 to 9 of the 20: column 9 is the last red one and
  // column 10 the first clear one.
  EXPECT_THAT(atlas.At(frame[0] + 9, frame[1] + 11), ElementsAre(255, 0, 0, 255));
  // Clear pixels carry the colour beside them, because smooth scaling mixes neighbours and would
  // otherwise draw a dark fringe.
  EXPECT_THAT(atlas.At(frame[0] + 10, frame[1]), ElementsAre(255, 0, 0, 0)) << "clear, yet red";
  // One pixel outside the rect's corner, the edge is repeated, so that filtering there does not
  // pick up a neighbouring sprite.
  EXPECT_THAT(atlas.At(frame[0] - 1, frame[1] - 1), ElementsAre(255, 0, 0, 255)) << "padding";

  const std::vector<int> veil = Ints(sprites["veil"]["rect"]);
  // An opacity of 0.2 gives an alpha of 0.2 * 255 = 51. The blue stays 255, as it is not
  // multiplied by the alpha.
  EXPECT_THAT(atlas.At(veil[0] + 7, veil[1] + 29), ElementsAre(0, 0, 255, 51)) << "straight alpha";

  // Each name also gets its sprite as a picture of its own, which is its rect of the atlas.
  for (const auto& [name, rect] : {std::pair{"frame", frame}, {"007", frame}, {"veil", veil}}) {
    SCOPED_TRACE(name);
    const Image own = Image::FromPng(Baked(fmt::format("UI/Atals/kit/{}.png", name)));
    ASSERT_EQ(std::pair(own.width, own.height), std::pair(rect[2], rect[3]));
    Image cut(rect[2], rect[3]);
    for (int y = 0; y < cut.height; ++y)
      for (int x = 0; x < cut.width; ++x) cut.At(x, y) = atlas.At(rect[0] + x, rect[1] + y);
    EXPECT_EQ(own.pixels, cut.pixels);
  }

  // Only a sprite without a clear or see-through pixel may hide what lies under it.
  EXPECT_TRUE(sprites["block"]["opaque"].Bool());
  // The field is left out rather than written as false. Half of the frame is clear, and the veil
  // is see-through all over.
  EXPECT_FALSE(sprites["frame"].Find("opaque"));
  EXPECT_FALSE(sprites["veil"].Find("opaque"));
  // The clear margins, less the pixel beside what shows that filtering reads, need not be drawn.
  EXPECT_THAT(Ints(sprites["frame"]["clear"]), ElementsAre(0, 0, 9, 0));
  // The frame's 9 above is its 10 clear columns on the right less the one beside the red. The
  // block fills its rect and the veil shows faintly everywhere, so neither has a margin to note.
  EXPECT_FALSE(sprites["block"].Find("clear"));
  EXPECT_FALSE(sprites["veil"].Find("clear"));
}

/// Colours that change in every way a row filter guesses: across, down, diagonally, at random, and with clear
/// pixels that keep a colour of their own.
Image Patterned(int width, int height) {
  Image image(width, height);
  // A fixed start, so that each run tests the same picture.
  uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Unsigned arithmetic wraps by definition, so the overflow is fine. The top byte is taken
      // because the low bits of such a generator repeat after a few steps.
      noise = noise * 1664525 + 1013904223;
      const auto random = uint8_t(noise >> 24);
      // The casts keep the low eight bits, so the ramps wrap: x = 30 gives 270 - 256 = 14. Every
      // fifth column is clear, and of the others every third has a random alpha.
      image.At(x, y) = {uint8_t(x * 9), uint8_t(y < height / 2 ? y * 5 : random), uint8_t((x + y) * 3),
                        uint8_t(x % 5 == 0   ? 0
                                : x % 3 == 0 ? random
                                             : 255)};
    }
  }
  return image;
}

TEST_F(MediaBaking, APictureKeepsEveryPixelForAnyDecoder) {
  // A single pixel, column or row leaves a filter without a neighbour to the left or above, the
  // edge cases of its guesses.
  for (const auto& [width, height] : {std::pair{1, 1}, {1, 9}, {9, 1}, {67, 41}}) {
    const Image source = Patterned(width, height);
    const std::string png = source.ToPng();
    EXPECT_EQ(Image::FromPng(png).pixels, source.pixels) << width << "x" << height;

    // Another program's decoder reads the same straight colours, clear pixels too.
    WriteAtomically(scratch / "picture.png", png);
    const std::string raw = RunProgram({"convert", scratch / "picture.png", "-depth", "8", "rgba:-"});
    // The size is compared first, so that memcmp never reads past the end of a short output. Each
    // pixel is four bytes.
    EXPECT_TRUE(raw.size() == source.pixels.size() * 4 &&
                std::memcmp(raw.data(), source.pixels.data(), raw.size()) == 0)
        << width << "x" << height;
  }
}

TEST_F(MediaBaking, EditingOneEffectRebakesItAlone) {
  Author("audio/a.yaml", "low: [synth 0.1 sine 200]\nhigh: [synth 0.1 sine 900]");
  Bake(AllBakers(), settings);
  // The effects also swap places, so "high" stands on another line with the same recipe. That
  // alone must not bake it again.
  Author("audio/a.yaml", "high: [synth 0.1 sine 900]\nlow: [{sox: synth 0.1 sine 200, at: 0.4}]");

  EXPECT_EQ(Bake(AllBakers(), settings).baked, 1);
  // The sound starts at 0.4 s and lasts 0.1 s, which makes 0.5 s.
  EXPECT_NEAR(Wave::Read(settings.output / "Audios/low.wav").Seconds(), 0.5, 0.01);
}

TEST_F(MediaBaking, ABadSourceNamesItsLineAndFieldAndOtherAtlasesStillBake) {
  constexpr std::string_view kScore =
      "X:1\nT:\nN:loop 4 beats\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nV:1\n%%MIDI program {}\n{}\nV:2\n%%MIDI "
      "program 0\nC4|\n";
  const std::string fine =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><path d="M0 0h4v4z"/></svg>)";
  const std::string scribbled = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">
    <path d="M0 0 Q! 4"/></svg>)";
  // In the first case CDEF fills its bar and GABcd has five quarters, so the second bar is at
  // fault; the message counts bars from 0 and calls it Bar 1.
  const struct {
    std::map<Path, std::string> files;
    std::string error;
  } cases[] = {
      {{{"audio/tune.abc", fmt::format(kScore, 0, "CDEF|GABcd|")}}, "tune.abc:10: V:1: Bar 1 is 5/4 not 4/4"},
      {{{"audio/tune.abc", fmt::format(kScore, 300, "CDEF|")}},
       "tune.abc:9: %%MIDI program: expected 0 to 127"},
      {{{"audio/fx.yaml", "beep: [{notes: c, instrument: 128}]"}},
       "fx.yaml:1: instrument: expected 0 to 127"},
      {{{"audio/tune.abc", "X:1\nT:\nN:loop 4 beats\nQ:fast\nK:C\nC4|\n"}},
       "tune.abc:4: Q: expected a tempo"},
      {{{"sprites/good/a.svg", fine}, {"sprites/bad/b.svg", scribbled}}, "b.svg:2: d: expected path data"},
  };
  for (const auto& [files, error] : cases) {
    SCOPED_TRACE(error);
    EXPECT_THAT(ErrorsFor(files), ElementsAre(testing::HasSubstr(error)));
  }
  // ErrorsFor clears the sources but not the output, and only the last case has a "good" folder,
  // so this atlas was baked beside the failing one.
  EXPECT_TRUE(IsBaked("UI/Atals/good.png")) << "the readable atlas of the last case";
}

TEST_F(MediaBaking, MusicBakesToTheSameBytesEveryTime) {
  Author("audio/tune.abc",
         "X:1\nT:\nN:loop 4 beats\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nV:1\n%%MIDI program 0\nCEGc|\n");
  // Without a cache, and with the output deleted below, the second bake has to encode again.
  // Otherwise the first result could be compared with itself.
  settings.cache.clear();
  Bake(AllBakers(), settings);
  const std::string first = Baked("Audios/tune.ogg");
  std::filesystem::remove_all(settings.output);
  Bake(AllBakers(), settings);

  EXPECT_EQ(Baked("Audios/tune.ogg"), first);
  // Four beats at 120 a minute last 2 s, and the limit leaves a little room below that.
  EXPECT_GT(Wave::Read(settings.output / "Audios/tune.ogg").Seconds(), 1.9) << "its pages still read";
}

TEST(Wave, ALoopCarriesItsTailOnItsStart) {
  // Two channels and three frames, folded to a loop of two frames. The third frame, 10 and 20, is
  // added to the first, 1 and 2, which gives 11 and 22, and is then cut off.
  Wave wave{2, {1, 2, 3, 4, 10, 20}};
  wave.FoldIntoLoop(2.0 / Wave::kRate);
  EXPECT_THAT(wave.samples, ElementsAre(11, 22, 3, 4));
}

TEST(ShippedSound, EffectsAreEvenAndNeitherClipNorClick) {
  const std::vector<Path> files = FilesUnder(Shipped("Audios"), ".wav");
  // Without this an empty folder would pass, as the loop would have nothing to check.
  ASSERT_FALSE(files.empty());
  for (const Path& file : files) {
    SCOPED_TRACE(file);
    const Wave wave = Wave::Read(file);
    EXPECT_LT(wave.Peak(), Decibels(-3));
    EXPECT_GT(wave.Loudness(0.1f), Decibels(-24));
    EXPECT_LT(wave.Loudness(0.1f), Decibels(-15));
    // A wide step between the first and the last sample is what would be heard as a click.
    EXPECT_LT(std::abs(wave.samples.front() - wave.samples.back()), 0.05f);
  }
}

TEST(ShippedSound, MusicIsLongAndEvenAndLoopsWithoutAClickOrAGap) {
  for (const std::string name : {"background", "houseBGM", "WorldCupBackMusic"}) {
    SCOPED_TRACE(name);
    const Wave wave = Wave::Read(Shipped("Audios/" + name + ".ogg"));
    ASSERT_GE(wave.Seconds(), 45);
    EXPECT_LT(wave.Peak(), Decibels(-3));
    // The logarithm turns an amplitude into decibels, so the loudness must lie between -28 and -24
    // dB.
    EXPECT_NEAR(20 * std::log10(wave.Loudness(3)), -26, 2);

    // Points at the first sample of the last frame: with two channels and eight samples that is
    // index 7 + 1 - 2 = 6.
    const float* last = &wave.samples.back() + 1 - wave.channels;
    // Playback jumps from the last frame to the first, so the two must nearly meet in each
    // channel.
    for (int lane = 0; lane < wave.channels; ++lane) EXPECT_NEAR(last[lane], wave.samples[lane], 0.03);
    // Takes the last kRate samples counted over all channels: one second of mono, or half a second
    // of stereo. The length asserted above keeps the start within the vector. A loop that fades
    // out or ends in silence fails here.
    const Wave ending{wave.channels, {wave.samples.end() - Wave::kRate, wave.samples.end()}};
    EXPECT_GT(ending.Loudness(0.25f), Decibels(-35));
  }
}

TEST(ShippedSound, EffectsAreEvenAndTheMusicStaysUnderThem) {
  // Effects and music are measured with the same window, as their levels are compared with each
  // other below.
  constexpr float kWindow = 0.4f;
  const auto level = [&](const Path& file) { return 20 * std::log10(Wave::Read(file).Loudness(kWindow)); };
  std::vector<float> effects;
  for (const auto& entry : std::filesystem::directory_iterator(Shipped("Audios"))) {
    if (entry.path().extension() != ".wav") continue;
    SCOPED_TRACE(entry.path().filename().string());
    effects.push_back(level(entry.path()));
    EXPECT_THAT(effects.back(), testing::AllOf(testing::Ge(-28), testing::Le(-14)));
  }
  ASSERT_FALSE(effects.empty());
  // Puts the middle value in its place without sorting the rest, and needs at least one element,
  // hence the ASSERT. With an even count it is the upper of the two middle ones: index 2 of 4.
  std::ranges::nth_element(effects, effects.begin() + effects.size() / 2);
  const float middle = effects[effects.size() / 2];
  for (const std::string name : {"background", "houseBGM", "WorldCupBackMusic"}) {
    // With a middle effect at -20 dB, each piece of music must stay below -23 dB.
    EXPECT_LT(level(Shipped("Audios/" + name + ".ogg")), middle - 3) << name;
  }
}

TEST(ShippedSound, CuesThatArePickedByIndexHaveEveryClip) {
  std::map<std::string, int> clips;
  std::istringstream table(ReadBytes(Shipped("Audios/MusicData.txt")));
  for (std::string line; std::getline(table, line);) {
    // Clips are parted by bars, so a line like "jump:a|b" has one bar and counts as two clips.
    clips[line.substr(0, line.find(':'))] = 1 + static_cast<int>(std::ranges::count(line, '|'));
  }
  const std::pair<std::string, int> expected[] = {{"jump", 2},   {"hurt", 2},   {"deadZhuantou", 3},
                                                  {"sounds", 7}, {"shoes", 15}, {"selectRoleMusic", 15}};
  // Name and count must both match, while cues that are not listed here may exist too.
  EXPECT_THAT(clips, testing::IsSupersetOf(expected));
}

TEST(ShippedSplash, LastsTwoSecondsAndShowsTheLogoEarly) {
  const Path movie = Shipped("let_2.mp4");
  // The output options strip names and headings, so that stod gets the bare number.
  EXPECT_NEAR(std::stod(RunProgram(
                  {"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", movie})),
              2, 0.05);

  const ScratchFolder scratch;
  // Takes a single frame 0.6 s into the film, as Image reads pictures and not movies.
  RunProgram({"ffmpeg", "-ss", "0.6", "-i", movie, "-frames:v", "1", scratch / "frame.png"});
  const Image frame = Image::FromPng(ReadBytes(scratch / "frame.png"));
  // Only the red channel is tested, so white pixels count as well.
  const auto warm =
      std::ranges::count_if(frame.pixels, [](const Image::Pixel& pixel) { return pixel[0] > 200; });
  EXPECT_GT(warm, std::ssize(frame.pixels) / 10);
}

}  // namespace
}  // namespace tamber::bake
