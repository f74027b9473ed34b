#include "bake/audio/synthesis.h"

#include <fmt/core.h>

#include <iterator>
#include <sstream>

#include "bake/files.h"
#include "bake/program.h"

namespace tamber::bake {
namespace {

/// abc2midi succeeds even when it skips notes or finds a bar of the wrong length.
void CheckComplaints(const std::string& printed) {
  constexpr std::string_view kMark = " in line-char ";
  const size_t mark = printed.find(kMark);
  if (mark == std::string::npos) return;
  const std::string complaint =
      printed.substr(mark + kMark.size(), printed.find('\n', mark) - mark - kMark.size());
  throw std::runtime_error(complaint.substr(0, complaint.find('-')) + complaint.substr(complaint.find(':')));
}

}  // namespace

void CheckBars(const std::string& abc) {
  const ScratchFolder scratch;
  WriteAtomically(scratch / "score.abc", abc);
  // abc2abc prints the score again with a comment after each line that holds a wrong bar.
  std::istringstream printed(RunProgram({"abc2abc", scratch / "score.abc"}));
  std::string voice = "V:1";
  int line = 0;
  for (std::string text; std::getline(printed, text);) {
    if (text.starts_with("%Error") || text.starts_with("%Warning")) {
      throw std::runtime_error(fmt::format("{}: {}: {}", line, voice, text.substr(text.find(':') + 2)));
    }
    if (text.starts_with("V:")) voice = text.substr(0, text.find_first_of(" \t", 2));
    ++line;
  }
}

Wave Perform(const std::string& abc) {
  const ScratchFolder scratch;
  WriteAtomically(scratch / "score.abc", abc);
  CheckComplaints(RunProgram({"abc2midi", scratch / "score.abc", "-o", scratch / "score.mid"}));
  // Loaded like this, with no reset, only the instruments that the score names are unpacked: ten times
  // faster.
  WriteAtomically(scratch / "setup", std::string("load ") + kSoundFont + " 0\n");
  RunProgram({"fluidsynth",
              "-niq",
              "-f",
              scratch / "setup",
              "-o",
              "synth.dynamic-sample-loading=1",
              "-o",
              "player.reset-synth=0",
              "-o",
              "synth.lock-memory=0",
              "-o",
              "synth.default-soundfont=",
              "-r",
              std::to_string(Wave::kRate),
              "-O",
              "float",
              "-T",
              "wav",
              "-F",
              scratch / "score.wav",
              scratch / "score.mid"});
  return Wave::Read(scratch / "score.wav");
}

Wave Synthesise(const std::string& effects) {
  // Without a length, `synth` would run until the disk is full.
  constexpr const char* kLongestSeconds = "20";
  const ScratchFolder scratch;
  std::vector<std::string> command = {"sox", "-R", "-r",    std::to_string(Wave::kRate), "-c", "1",
                                      "-n",  "-e", "float", scratch / "sound.wav"};
  std::istringstream words(effects);
  command.insert(command.end(), std::istream_iterator<std::string>(words), {});
  command.insert(command.end(), {"trim", "0", kLongestSeconds});
  // sox goes on after an effect overflows and says so; the flattened wave buzzes.
  const std::string said = RunProgram(command);
  if (const size_t clipped = said.find(" clipped "); clipped != std::string::npos) {
    const size_t start = said.rfind('\n', clipped) + 1;
    throw std::runtime_error("it clips: " + said.substr(start, said.find('\n', clipped) - start));
  }
  return Wave::Read(scratch / "sound.wav");
}

}  // namespace tamber::bake
