/*
 * Makes up the rivals of a rank list and ranks them with the player. MakeRivals derives everything
 * from the seed, the count and the top score, so the same list can be made again without being
 * stored. AddRanks then sorts a finished list and writes it into an answer.
 */
#include "standins/maker/rank_board.h"

#include <algorithm>
#include <cmath>

#include "engine/math/random.h"
#include "engine/math/scalar.h"

namespace tamber::standins {

using engine::Json;

namespace {

constexpr const char* kMoods[] = {"飞奔的", "爱笑的", "闪电", "勇敢的", "贪睡的", "追风",
                                  "快乐的", "淘气的", "旋风", "迷路的", "火箭"};
constexpr const char* kCreatures[] = {"松鼠", "小鹿", "橘猫", "海豹", "刺猬", "柠檬", "团子",
                                      "水獭", "蜗牛", "布丁", "仓鼠", "萝卜", "企鹅"};
constexpr int kLowestScore = 1000;

}  // namespace

// The 11 moods and 13 creatures give 143 different names in a row; seed 143 has the name of seed 0
// again.
Contestant MakeRival(uint64_t seed, int score) {
  // The lists' lengths share no factor, so neighbouring seeds never repeat a name.
  return {
      .uid = engine::RandomStream(seed).Int(100'000'000, 1'000'000'000),
      .nickname = std::string(kMoods[seed % std::size(kMoods)]) + kCreatures[seed % std::size(kCreatures)],
      .score = std::max(score, kLowestScore)};
}

std::vector<Contestant> MakeRivals(uint64_t seed, int count, int topScore) {
  engine::RandomStream random(seed);
  // Halved so that adding a place cannot wrap past 64 bits, which would break the run of
  // neighbouring seeds.
  const uint64_t firstRival = random.Next() / 2;
  const float spread = float(kLowestScore) / float(std::max(topScore, kLowestScore));
  std::vector<Contestant> rivals;
  for (int place = 0; place < count; ++place) {
    // Scores fall geometrically: a top of 16000 and 4 rivals give 16000, 8000, 4000 and 2000, each
    // lowered by the random part. That part stays under one whole place, so the order holds.
    const float wayDown = (float(place) + random.Float(0, 0.8f)) / float(count);
    rivals.push_back(
        MakeRival(firstRival + place, engine::ToInt(float(topScore) * std::pow(spread, wayDown))));
  }
  return rivals;
}

void AddRanks(Json& answer, std::vector<Contestant> rivals, const std::optional<Contestant>& player) {
  if (player) rivals.push_back(*player);
  // The player was added last, so a stable sort is what leaves a tied rival in front.
  std::ranges::stable_sort(rivals, std::greater(), &Contestant::score);

  Json own = false;
  Json list = Json::Array();
  for (const auto& [uid, nickname, score] : rivals) {
    const Json row =
        Json::Object({{"uid", uid}, {"nickname", nickname}, {"score", score}, {"rank", list.Count() + 1}});
    if (player && uid == player->uid) own = row;
    list.Append(row);
  }
  answer.Set("myrank", own);
  answer.Set("rank", list);
}

}  // namespace tamber::standins
