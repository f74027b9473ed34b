/*
 * Keeps a table of the best scores in memory beside the stored rows, and a best distance in a
 * stored entry of its own. ReadData fills the memory from the rows and blanks those of another
 * day; AddRankData then changes both together, place by place. Memory and rows match only once
 * ReadData has run.
 */
#include "events/daily/local_rank_manager.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/io/text.h"
#include "engine/scene/registry.h"
#include "gameflow/stored_value.h"
#include "gameflow/tamber_ui_inf.h"

namespace tamber {

ENGINE_COMPONENT(LocalRankManager)

namespace {

constexpr PlainValue<std::string> kBestDistance{"highDistance", "0"};
/// A row is "role_pet_score_day", with the day of the month.
constexpr std::string_view defaultData = "1_1_0_-1";

// Places count from 0.
std::string RowKey(int place) { return fmt::format("rank{}", place + 1); }
std::string ReadRow(int place) { return engine::Prefs().Text(RowKey(place), defaultData); }
void WriteRow(int place, std::string_view row) { engine::Prefs().SetText(RowKey(place), row); }

int BestDistance() { return engine::ParseInt(kBestDistance()).value_or(0); }

}  // namespace

void LocalRankManager::AddRankData(std::string_view roleId, std::string_view petId, int score) {
  if (score <= m_RankScore.back()) return;
  int place = MaxRankCount - 1;
  // Works from the bottom up, so a row is copied down before it is overwritten. With 90, 70, 50
  // and zeros, a new 70 stops at place 2, behind its equal, and 50 moves to place 3.
  for (; place > 0 && m_RankScore[place - 1] < score; --place) {
    m_RankScore[place] = m_RankScore[place - 1];
    WriteRow(place, ReadRow(place - 1));
  }
  m_RankScore[place] = score;
  WriteRow(place, fmt::format("{}_{}_{}_{}", roleId, petId, score, engine::DateTime::Now().Day()));
}

void LocalRankManager::saveDistance() {
  const int distance = engine::FloorToInt(RunInf()->GetGameDistance());
  if (isHighDistance(distance)) kBestDistance.Set(std::to_string(distance));
  highDistance = BestDistance();
}

bool LocalRankManager::isHighDistance(int distance) const { return BestDistance() < distance; }

void LocalRankManager::ReadData() {
  const int today = engine::DateTime::Now().Day();
  for (int place = 0; place < MaxRankCount; ++place) {
    const std::vector<std::string> row = engine::Split(ReadRow(place), '_');
    const bool isToday = row.size() >= 4 && engine::ParseInt(row[3]) == today;
    m_RankScore[place] = isToday ? engine::ParseInt(row[2]).value_or(0) : 0;
    if (isToday) continue;
    WriteRow(place, fmt::format("1_1_0_{}", today));
    // One row of another day is enough to clear the best distance, which carries no day of its
    // own.
    kBestDistance.Set("0");
  }
  highDistance = BestDistance();
}

}  // namespace tamber
