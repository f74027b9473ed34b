#include "events/rules.h"

#include <fmt/format.h>

#include "engine/io/text.h"
#include "engine/math/random.h"
#include "gameflow/menu/main_ui.h"
#include "ui/iptv_manager.h"

namespace tamber {

int RollPercent() { return engine::Random().Int(0, 100); }

std::vector<int> ParseNumbers(std::string_view text, char separator) {
  std::vector<int> numbers;
  for (const std::string& part : engine::Split(text, separator)) {
    const std::optional<int> number = engine::ParseInt(part);
    if (!number) return {};
    numbers.push_back(*number);
  }
  return numbers;
}

void GoCollecting() {
  if (MainUI::instance) MainUI::instance->OnClickStartGameEndLess();
}

void Refocus(const IptvPanel& panel) {
  const engine::Ref<IptvManager> remote = IptvManager::Instance;
  if (remote && remote->CurrentPanel.Get() == &panel) remote->RefreshButtonID();
}

std::string TriesText(int used) {
  return used < kTriesADay ? fmt::format("今天使用次数 {}/{}", used, kTriesADay) : "今天使用次数已用完";
}

}  // namespace tamber
