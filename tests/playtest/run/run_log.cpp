/*
 * Samples the game once per Note and turns it into counters and sets. Note compares the state with
 * what the call before kept, so that a lasting state counts once, and passes running frames on to
 * NoteProgress, which measures distance and throws on a hopeless run.
 */
#include "playtest/run/run_log.h"

#include <fmt/core.h>

#include "engine/core/console.h"
#include "engine/io/text.h"
#include "gameflow/master.h"
#include "player/player_control.h"
#include "roads/chain/map_manager.h"

namespace tamber {

namespace {

std::vector<std::string> NameFields() {
  std::vector<std::string> fields = engine::Split(MapManager::Instance()->curMap->name, '_');
  if (fields.size() > 3) fields.resize(3);
  return fields;
}

engine::Json ListOf(const auto& values) {
  engine::Json list = engine::Json::Array();
  for (const auto& value : values) list.Append(value);
  return list;
}

}  // namespace

std::string CurrentPieceName() {
  const std::vector<std::string> fields = NameFields();
  return fields.size() < 3 ? fields[0] : fmt::format("{}_{}_{}", fields[0], fields[1], fields[2]);
}

std::string Whereabouts() {
  const MapManager& chain = *MapManager::Instance();
  const PlayerControl& runner = *PlayerControl::self;
  const engine::Vector3 place = chain.curMap->PointToLocal(runner.tr->ExactPosition());
  return fmt::format("{} scheme {}, z {:.0f}, y {:.0f}, lane {}, speed {}, {}", CurrentPieceName(),
                     chain.curMapConfig ? chain.curMapConfig->obstacleID : 0, place.z, place.y,
                     runner.curPath, runner.curSpeed, engine::EnumName(Master::gameMode));
}

void RunLog::Note() {
  const PlayerControl& runner = *PlayerControl::self;
  const bool isDead = Master::gameState == GameState::Die;
  // True only in the first frame of a death, since the exchange leaves this frame's state for the
  // next call.
  const bool hasDied = !std::exchange(wasDead, isDead) && isDead;
  // Compares with the life of the call before: 3 to 2 is a hurt, while a rise from 0 to 3 is only
  // remembered.
  if (runner.life < std::exchange(life, runner.life)) {
    ++hurts;
    engine::Print(stderr, "{} on {}\n", hasDied ? "killed" : "hurt", Whereabouts());
  }
  deaths += hasDied;
  bosses += !std::exchange(hadBeatenBoss, runner.isDefeatBoss) && runner.isDefeatBoss;
  // The counts above also cover frames in which the game is not running; the stuck count stands
  // still in them.
  if (!Master::IsRunning()) return;

  modes.insert(engine::EnumName(Master::gameMode));
  if (runner.isSwimming) modes.insert("Swim");
  if (runner.characterState == kOldGuideLine) modes.insert("Bend");
  if (runner.IsDriverSeal()) modes.insert("Seal");
  if (const std::string piece = CurrentPieceName(); pieces.insert(piece).second && NameFields().size() == 3) {
    themes.insert(engine::ParseInt(NameFields()[1]).value());
  }
  NoteProgress();
}

void RunLog::NoteProgress() {
  constexpr float kMetresPerUnit = 0.08f, kMarksApart = 50, kDeepestFall = 250;
  constexpr int kStuckFrames = 8 * 60;
  const MapManager& chain = *MapManager::Instance();
  const engine::Vector3 position = PlayerControl::self->tr->Position();
  // Straight-line distance, height left out: 60 units add 4.8 metres, 300 add none, and both move
  // the mark.
  if (const float way = Distance(position.WithY(0), lastMark); way > kMarksApart) {
    // Anything longer is a revival further on.
    if (way < 2 * kMarksApart) metres += way * kMetresPerUnit;
    lastMark = position.WithY(0);
    framesAtMark = 0;
  }
  // Pacing to and fro within 50 units of the mark for more than 480 running frames counts as stuck
  // too.
  if (++framesAtMark > kStuckFrames) throw std::runtime_error("stuck on " + Whereabouts());
  // The lower of the two pieces, so that a descent to the next is not taken for a fall: with 0 and
  // -100 the limit is -350.
  const float road =
      std::min(chain.curMap->Position().y, (chain.nextMap ? chain.nextMap : chain.curMap)->Position().y);
  if (position.y < road - kDeepestFall)
    throw std::runtime_error("fell through the floor of " + Whereabouts());
}

void RunLog::Report(Playtest& test) const {
  test.Report("metres", engine::RoundToInt(metres));
  test.Report("deaths", deaths);
  test.Report("hurts", hurts);
  test.Report("themes", ListOf(themes));
  test.Report("modes", ListOf(modes));
  test.Report("pieces", int(pieces.size()));
  test.Report("bosses", bosses);
}

}  // namespace tamber
