/*
 * Plans the jobs that turn a folder of sound sources into the game's clips: .abc scores become
 * looping Ogg music, effects described in YAML become WAV files, and a cue table is checked
 * against the names of both. `PlanAudio` gathers the names and binds a function to each job. Both
 * kinds of clip are synthesised, fitted to their length, brought to a level, checked for being
 * audible and then encoded. That order matters, since the level and the check must measure the
 * wave that is written.
 */
#include "bake/audio/audio.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <sstream>

#include "bake/audio/synthesis.h"
#include "bake/files.h"
#include "engine/io/document.h"

namespace tamber::bake {
namespace {

using engine::ContentError;
using engine::Document;

/// A loudness in dB below full scale, and the stretch of time over which it is judged.
struct Level {
  float decibels;
  float seconds;
};

constexpr Level kEffectLevel = {-16, 0.1f};
constexpr Level kMusicLevel = {-26, 3};
/// Leaves room for an effect and the music to sound together.
constexpr float kHighestPeakDecibels = -4;
// How much longer than its loop a score may last.
constexpr float kLongestRingSeconds = 5;

void SetLevel(Wave& wave, Level level, float gain = 0) {
  // Silence has no loudness or peak to divide by below.
  if (wave.Peak() == 0) throw std::runtime_error("it is silent");
  // The smaller factor wins, so the peak limit beats the loudness asked for, gain included. An
  // effect aims at -16 dB, a factor of about 0.158, under a peak of -4 dB, about 0.631. With a
  // loudness of 0.1 and a peak of 0.9 the two factors are 1.58 and 0.70, and the wave is scaled by
  // 0.70.
  wave.Scale(std::min(Decibels(level.decibels + gain) / wave.Loudness(level.seconds),
                      Decibels(kHighestPeakDecibels) / wave.Peak()));
}

/// Limits on what a listener would hear as a fault, for a sound whose level is set.
constexpr float kLargestOffset = 0.02f;
constexpr float kQuietestAudibleDecibels = -30;

/// A sound at its level that would thump instead of sounding, or sound only as rumble.
void CheckAudible(const Wave& wave) {
  // The floor keeps the logarithm finite: a wave with nothing audible reads as -180 dB and fails
  // below.
  const float audible = 20 * std::log10(std::max(wave.AudibleLoudness(0.1f), 1e-9f));
  if (std::getenv("TAMBER_BAKE_FIGURES"))
    fmt::print(stderr, "FIG offset {:.4f} audible {:.1f}\n", wave.Offset(), audible);
  if (std::abs(wave.Offset()) > kLargestOffset) {
    throw std::runtime_error(
        fmt::format("its offset is {:.3f}: it pushes one way instead of sounding", wave.Offset()));
  }
  if (audible < kQuietestAudibleDecibels) {
    throw std::runtime_error(fmt::format("it is nearly silent above 80 Hz ({:.0f} dB)", audible));
  }
}

/// sox draws a falling sweep written "a/b" on any wave but a sine as a one-sided push with almost no tone;
/// "a-b" is the same sweep, drawn right.
void CheckSweeps(const std::string& recipe) {
  static const std::regex kFallingSweep(
      R"(\b(square|triangle|sawtooth|trapezium|exp)\s+(\d+(?:\.\d+)?)/(\d+(?:\.\d+)?))");
  for (auto it = std::sregex_iterator(recipe.begin(), recipe.end(), kFallingSweep);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& sweep = *it;
    // Only a falling sweep is refused: "square 800/200" throws and "square 200/800" passes.
    if (std::stod(sweep[2]) > std::stod(sweep[3])) {
      throw std::runtime_error(fmt::format(
          "\"{} {}/{}\": sox draws this falling sweep without its tone; write \"{} {}-{}\"", sweep[1].str(),
          sweep[2].str(), sweep[3].str(), sweep[1].str(), sweep[2].str(), sweep[3].str()));
    }
  }
}

// The checksum of an Ogg page: a CRC taken from the top bit down, starting from zero, with no
// final inversion.
uint32_t OggChecksum(std::string_view page) {
  uint32_t sum = 0;
  for (const char byte : page) {
    sum ^= static_cast<uint32_t>(static_cast<uint8_t>(byte)) << 24;
    for (int bit = 0; bit < 8; ++bit) sum = (sum & 0x80000000u) ? (sum << 1) ^ 0x04c11db7u : sum << 1;
  }
  return sum;
}

/// The encoder gives each stream a random serial number; a fixed one lets the same source bake to the same
/// bytes.
void FixSerialNumber(std::string& ogg) {
  constexpr uint32_t kSerial = 0x7461'6d62;
  constexpr size_t kHeader = 27, kSerialAt = 14, kChecksumAt = 22, kSegmentsAt = 26;
  for (size_t page = 0; page < ogg.size();) {
    if (page + kHeader > ogg.size() || ogg.compare(page, 4, "OggS") != 0) {
      throw std::runtime_error("the encoder wrote a damaged stream");
    }
    // A page is its 27-byte header, a table of one byte per segment, and the segments themselves.
    // With two segments of 255 and 10 bytes it takes 27 + 2 + 265 = 294 bytes.
    const size_t segments = static_cast<uint8_t>(ogg[page + kSegmentsAt]);
    size_t size = kHeader + segments;
    for (size_t i = 0; i < segments && page + kHeader + i < ogg.size(); ++i) {
      size += static_cast<uint8_t>(ogg[page + kHeader + i]);
    }
    if (page + size > ogg.size()) throw std::runtime_error("the encoder wrote a damaged stream");
    // Both fields are stored low byte first. The checksum covers the serial number, and its own
    // field as zero, so both are written before the sum is taken.
    for (int i = 0; i < 4; ++i) {
      ogg[page + kSerialAt + i] = static_cast<char>(kSerial >> (8 * i));
      ogg[page + kChecksumAt + i] = 0;
    }
    const uint32_t sum = OggChecksum(std::string_view(ogg).substr(page, size));
    for (int i = 0; i < 4; ++i) ogg[page + kChecksumAt + i] = static_cast<char>(sum >> (8 * i));
    page += size;
  }
}

Outputs Encode(const std::string& name, const Wave& wave, Wave::Format format) {
  const ScratchFolder scratch;
  wave.Write(scratch / "clip", format);
  std::string bytes = ReadBytes(scratch / "clip");
  if (format == Wave::Format::Ogg) FixSerialNumber(bytes);
  return {{"Audios/" + name + (format == Wave::Format::Ogg ? ".ogg" : ".wav"), std::move(bytes)}};
}

constexpr int kLastProgram = 127;

/// abc2midi plays a program beyond the General MIDI set as some other instrument, without a word.
void CheckPrograms(const std::string& abc) {
  std::istringstream lines(abc);
  int number = 0;
  // `number` goes up before each read, so the first line is 1.
  for (std::string line; ++number, std::getline(lines, line);) {
    std::smatch program;
    // Four digits are enough to pass the limit, and cutting there keeps a long number from
    // overflowing std::stoi.
    if (std::regex_search(line, program, std::regex("^%%MIDI program (\\d+)")) &&
        std::stoi(program[1].str().substr(0, 4)) > kLastProgram) {
      throw std::runtime_error(fmt::format("{}: %%MIDI program: expected 0 to {}", number, kLastProgram));
    }
  }
}

/// The line of the first field of that kind, for a field that is missing or wrong.
int LineOf(const std::string& abc, std::string_view field) {
  const size_t at = abc.find("\n" + std::string(field));
  return at == std::string::npos ? 1 : 2 + static_cast<int>(std::count(abc.begin(), abc.begin() + at, '\n'));
}

// The loop's length from a tempo of 10 to 999 and a count of 1 to 9999 beats: 128 beats at 120 a
// minute last 128 * 60 / 120 = 64 s. A tempo of zero does not match, so the division holds.
double LoopSeconds(const std::string& abc) {
  std::smatch tempo, beats;
  if (!std::regex_search(abc, tempo, std::regex("\nQ:1/4=([1-9]\\d{1,2})\n"))) {
    throw std::runtime_error(fmt::format("{}: Q: expected a tempo such as \"Q:1/4=120\"", LineOf(abc, "Q:")));
  }
  if (!std::regex_search(abc, beats, std::regex("\nN:loop ([1-9]\\d{0,3}) beats\n"))) {
    throw std::runtime_error(
        fmt::format("{}: N: expected a length such as \"N:loop 128 beats\"", LineOf(abc, "N:")));
  }
  return std::stod(beats[1]) * 60 / std::stod(tempo[1]);
}

Outputs BakeMusic(const std::string& name, const Path& file) {
  const std::string abc = ReadBytes(file);
  try {
    const double seconds = LoopSeconds(abc);
    CheckPrograms(abc);
    CheckBars(abc);
    Wave wave = Perform(abc);
    wave.Trim();
    // The score must fill its loop, and may run past it only by the ring of its last notes: a loop
    // of 64 s allows 64 to 69 s.
    if (wave.Seconds() < seconds || wave.Seconds() > seconds + kLongestRingSeconds) {
      throw std::runtime_error(
          fmt::format("1: N: the loop lasts {:.1f} s but the score {:.1f} s", seconds, wave.Seconds()));
    }
    wave.FoldIntoLoop(seconds);
    // Set after the folding, which changes the wave that is measured.
    SetLevel(wave, kMusicLevel);
    CheckAudible(wave);
    return Encode(name, wave, Wave::Format::Ogg);
  } catch (const std::runtime_error& error) {
    // Messages such as those of `LoopSeconds` start with a line number, which follows the path as
    // file:line.
    throw ContentError(fmt::format("{}:{}", file.string(), error.what()));
  }
}

float Seconds(const Document& field) {
  // Written so that a value that is not a number fails too. Zero is refused, so a layer at the
  // very start leaves `at` out.
  if (!(field.Float() >= 0.001f && field.Float() <= 60)) field.Fail("expected 0.001 to 60 seconds");
  return field.Float();
}

/// Notes are sixteenths unless they say otherwise. Rests at the end give the last one time to ring.
std::string ShortScore(const Document& layer) {
  if (!layer.Find("drums") &&
      !(layer["instrument"].Int() >= 0 && layer["instrument"].Int() <= kLastProgram)) {
    layer["instrument"].Fail(fmt::format("expected 0 to {}", kLastProgram));
  }
  // Drums play on channel 10, the percussion channel of General MIDI, and any instrument given
  // beside them is ignored.
  const std::string instrument = layer.Find("drums") ? "channel 10\n%%MIDI program 0"
                                                     : fmt::format("program {}", layer["instrument"].Int());
  // At the default tempo of 160 a quarter lasts 0.375 s, a sixteenth about 0.094 s, and the eight
  // sixteenths of rest 0.75 s.
  return fmt::format("X:1\nT:\nM:none\nL:1/16\nQ:1/4={}\nK:C\n%%MIDI {}\n%%MIDI beat 110 110 110 1\n{} z8|\n",
                     layer.Int("tempo", 160), instrument,
                     layer[layer.Find("drums") ? "drums" : "notes"].Text());
}

/// Every layer starts out equally loud, so that gains alone set the balance.
void MixLayer(const Document& layer, Wave& mix) {
  if (!layer.IsScalar()) layer.AllowOnly({"sox", "notes", "drums", "instrument", "tempo", "at", "gain"});
  // A bare text is a sox recipe. In a map, `sox` wins over `drums`, and `drums` over `notes`.
  const Document* sox = layer.IsScalar() ? &layer : layer.Find("sox");
  const std::string recipe = sox ? sox->Text() : ShortScore(layer);
  const float at = layer.Find("at") ? Seconds(layer["at"]) : 0;
  const float gain = layer.Float("gain", 0);
  try {
    if (sox) CheckSweeps(recipe);
    Wave wave = sox ? Synthesise(recipe) : Perform(recipe);
    wave.Trim();
    SetLevel(wave, kEffectLevel);
    CheckAudible(wave);
    // The gain comes after the check, so that a layer meant to be quiet in the mix is not refused
    // as inaudible.
    wave.Scale(Decibels(gain));
    mix.Mix(wave, at);
  } catch (const std::runtime_error& error) {
    layer.Fail(error.what());
  }
}

Outputs BakeEffect(const Document& effect) {
  // A list is the layers alone; a map can add a gain, a length and a loop.
  if (!effect.IsList()) effect.AllowOnly({"layers", "gain", "length", "loop"});
  const Document& layers = effect.IsList() ? effect : effect["layers"];
  if (layers.Items().empty()) effect.Fail("expected at least one layer");
  Wave wave;
  for (const Document& layer : layers.Items()) MixLayer(layer, wave);

  if (const Document* length = effect.Find("length")) wave.FadeOutBy(Seconds(*length));
  // A loop is not trimmed, since that could change the length at which it repeats.
  if (const Document* loop = effect.Find("loop")) {
    wave.FoldIntoLoop(Seconds(*loop));
  } else {
    wave.Trim();
  }
  // The mix is levelled afresh, so the layers' gains set only their balance, and this gain sets
  // the effect's loudness as far as the peak limit lets it.
  SetLevel(wave, kEffectLevel, effect.Float("gain", 0));
  try {
    CheckAudible(wave);
  } catch (const std::runtime_error& error) {
    effect.Fail(error.what());
  }
  return Encode(effect.Key(), wave, Wave::Format::Wav);
}

/// The meaning of a node, without its place, so that moving an effect within its file rebakes nothing.
std::string Spell(const Document& node) {
  if (node.IsScalar()) return fmt::format("{}={}\n", node.Key(), node.Text());
  std::string text = node.Key() + "{\n";
  for (const Document& item : node.Items()) text += Spell(item);
  return text + "}\n";
}

Outputs CheckCueTable(const Path& file, const std::set<std::string>& clips) {
  const std::string text = ReadBytes(file);
  std::istringstream lines(text);
  std::set<std::string> keys;
  int number = 0;
  for (std::string line; ++number, std::getline(lines, line);) {
    // With CRLF line ends, the last clip's name would otherwise carry a carriage return and match
    // no clip.
    std::erase(line, '\r');
    if (line.empty()) continue;
    const std::string key = line.substr(0, line.find(':'));
    const auto fail = [&](const std::string& problem) {
      throw ContentError(fmt::format("{}:{}: {}: {}", file.string(), number, key, problem));
    };
    // Without a colon, `key` is the whole line.
    if (key == line) fail("expected key:clip|clip");
    if (!keys.insert(key).second) fail("this key is listed twice");
    std::istringstream names(line.substr(key.size() + 1));
    for (std::string name; std::getline(names, name, '|');) {
      if (!clips.contains(name)) fail("there is no clip \"" + name + "\"");
    }
  }
  return {{"Audios/" + file.filename().string(), text}};
}

}  // namespace

// The table is checked against the clips of both loops, so they must fill `clips` before its job
// is bound with a copy of the set.
std::vector<Job> PlanAudio(const Path& source) {
  const Path folder = source / "audio";
  std::vector<Job> jobs;
  std::set<std::string> clips;
  for (const Path& file : FilesUnder(folder, ".abc")) {
    const std::string name = ResourceName(file, folder);
    clips.insert(name);
    jobs.push_back({"audio/" + name, {file, kSoundFont}, std::bind_front(BakeMusic, name, file)});
  }
  for (const Path& file : FilesUnder(folder, ".yaml")) {
    const Document effects = Document::Read(file);
    if (effects.IsList()) effects.Fail("expected a map of clip names");
    for (const Document& effect : effects.Items()) {
      if (!clips.insert(effect.Key()).second) effect.Fail("another clip has this name");
      // The job carries the effect's spelled-out text and does not list the YAML file, so a change
      // to one effect leaves its neighbours' jobs as they were.
      jobs.push_back(
          {"audio/" + effect.Key(), {kSoundFont}, std::bind_front(BakeEffect, effect), Spell(effect)});
    }
  }
  if (const Path table = folder / "MusicData.txt"; exists(table)) {
    // The names go into the job, so that adding or removing a clip has the table checked again
    // even when its own text is the same.
    std::string names;
    for (const std::string& clip : clips) names += clip + '\n';
    jobs.push_back({"audio/MusicData", {table}, std::bind_front(CheckCueTable, table, clips), names});
  }
  return jobs;
}

}  // namespace tamber::bake
