/*
 * Takes engine log messages through a listener that lives from start to destruction and passes
 * them through two independent filters. Messages holding one of the listed words go to the
 * platform callback; in the editor or on the test channel, errors and suspicious stack traces are
 * appended to a log file. The first write moves an older log aside, which a stored flag remembers.
 */
#include "foundation/ui_log_collect.h"

#include <fmt/core.h>

#include "engine/core/environment.h"
#include "engine/io/files.h"
#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "foundation/game_data_manager.h"
#include "foundation/path_config.h"
#include "foundation/player_utils.h"

namespace tamber {
namespace {

using Words = std::initializer_list<std::string_view>;

constexpr std::string_view kTestChannel = "9999999";
constexpr std::string_view kBackedUpKey = "log_version_iiiii";

bool ContainsAny(std::string_view text, Words words) {
  return std::ranges::any_of(words, [&](std::string_view word) { return engine::Contains(text, word); });
}

/// Folds the case of every letter, whatever its script, so that for example a Kelvin sign reads as "k".
std::string Lowered(std::string_view text) {
  std::u32string characters = engine::DecodeUtf8(text);
  std::ranges::transform(characters, characters.begin(), engine::FoldCase);
  return engine::EncodeUtf8(characters);
}

/// The data folder stands in for a phone's root, so that nothing is left in the working directory.
std::string LogFolder() {
  const std::string root = engine::Env().IsEditor() ? PathConfig::getDirPath(ConfigType::IMAGE)
                           : engine::Env().IsAndroid()
                               ? PathConfig::getDirPath(ConfigType::NONE) + "mnt/sdcard/noxLog/"
                               : PathConfig::getDirPath(ConfigType::NONE);
  return fmt::format("{}{}/", root, GameDataManager::getVali(G_DataType::GAME_APP_ID));
}

/// A log that an earlier installation left is kept under the first free number.
void BackUpOnce(const std::string& folder, const std::string& file) {
  // The stored flag limits the move to one time, so later runs go on adding to the same log.txt.
  if (PlayerUtils::GetInt(kBackedUpKey) != 0) return;
  std::string backup;
  // The empty name lets the first round run; if log_back_0.txt is taken, the loop goes on to
  // log_back_1.txt.
  for (int number = 0; backup.empty() || engine::FileExists(backup); ++number) {
    backup = fmt::format("{}log_back_{}.txt", folder, number);
  }
  engine::RenameFile(file, backup);
  PlayerUtils::Save(kBackedUpKey, 1);
}

}  // namespace

ENGINE_COMPONENT(UILogCollect)

void UILogCollect::WhenStarted() {
  channel = GameDataManager::getValstr(G_DataType::Channel_ID);
  needCollect = engine::Env().IsEditor() || channel == kTestChannel;
  // The engine passes level, text, stack, while ParseLog takes text, stack, level.
  subscription = engine::AddLogListener([this](engine::LogLevel level, std::string_view text,
                                               std::string_view stack) { ParseLog(text, stack, level); });
}

void UILogCollect::WhenDestroyed() {
  // The listener holds this object's address, so it must go before the object does; without a
  // start there is none to remove.
  if (subscription) engine::RemoveLogListener(*subscription);
}

void UILogCollect::ParseLog(std::string_view condition, std::string_view stackTrace, engine::LogLevel type) {
  if (Send) {
    // The words in listeners are lower case, so both texts are folded before the search; the
    // unfolded texts are what is sent.
    const std::string loweredCondition = Lowered(condition);
    const std::string loweredStack = Lowered(stackTrace);
    const bool fatal = std::ranges::any_of(listeners, [&](const std::string& word) {
      return engine::Contains(loweredCondition, word) || engine::Contains(loweredStack, word);
    });
    if (fatal) Send(fmt::format("{}=>{}", condition, stackTrace));
  }
  // The word test minds case and looks at the stack alone: a warning whose stack holds
  // "NullReferenceException" is written, one that merely says "null" is not.
  if (needCollect &&
      (type >= engine::LogLevel::Error || ContainsAny(stackTrace, {"Null", "Miss", "Exception"}))) {
    WriteToFile(fmt::format("{}--------------{}--------------", condition, stackTrace));
  }
}

void UILogCollect::WriteToFile(std::string_view message) {
  if (message.empty()) return;
  const std::string folder = LogFolder();
  const std::string file = folder + "log.txt";
  BackUpOnce(folder, file);
  engine::AppendToFile(file, fmt::format("{}{}\n\n", message, engine::DateTime::Now().Format()));
}

}  // namespace tamber
