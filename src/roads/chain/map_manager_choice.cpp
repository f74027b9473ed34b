// Which piece comes next: the rules, the special rows and the tutorials.

#include "engine/io/text.h"
#include "engine/math/random.h"
#include "foundation/player_utils.h"
#include "gameflow/master.h"
#include "gameflow/tamber_game_inf.h"
#include "obstacles/bosses/boss_manager.h"
#include "player/player_control.h"
#include "roads/chain/map_manager.h"
#include "roads/chain/map_random.h"
#include "roads/chain/piece_name.h"
#include "roads/loading/asset_manager.h"

namespace tamber {

using namespace engine;

namespace {

// Decides which piece is laid next and keeps the tutorial progress that bears on that choice.
// GetNextMap shifts the table rows by one place, lets ChooseNextMap go through its sources in a
// fixed priority, and falls back to a plain piece if that gives none. AddNextMapConfig reads rows
// from a sequencer and follows special rows until a playable one turns up or a tutorial takes
// over. In the tutorial case it calls back into GetNextMap, so its caller must then use the piece
// already in `nextMap`.
constexpr std::string_view kProgressKey = "PlayEndlessTimer";
constexpr std::string_view kFlyCounterKey = "PlayFlyTimer";
enum Progress { kOnlyGuideRun, kRopeTutorialDue, kSwimTutorialDue, kTutorialsDone };

/// Every theme has the pieces from 1 to this.
constexpr int kFallbackPieces = 9;
/// Far more than any table that leads somewhere has in a row.
constexpr int kMaxSpecialRows = 1000;

bool IsGuideRun() { return GameInf() && GameInf()->IsGuide(); }
bool IsAntagonist() { return PlayerControl::self && PlayerControl::self->IsRoleLomas(); }

/// The place in the list of transition pieces, from 1.
int TransitionKind(int fromScene, int toTheme) {
  // Scene 2 has two exits, so it takes places 2 and 3 and later scenes move up by one: leaving
  // scene 3 gives 4.
  if (fromScene == 2) return toTheme == kToyCityTheme ? 3 : 2;
  return fromScene == 1 ? 1 : fromScene + 1;
}

/// The last probability holds for all later passes.
bool Roll(const MapConfig& row, int progress) {
  const std::vector<std::string> chances = Split(row.info, ',');
  // With chances "0.8,0.5,0.2", a row of loop 0 at progress 1 uses 0.5, and loop 2 at progress 1
  // is clamped from 3 to index 2, so 0.2. A chance that does not parse counts as 0 and fails the
  // roll.
  const int index = Clamp(row.loop + progress, 0, int(chances.size()) - 1);
  return ParseFloat(chances[index]).value_or(0) > Random().Float();
}

}  // namespace

void MapManager::AddFirstMap() {
  if (IsGuideRun()) {
    // GetNextMap shifts the rows itself, so the guide branch must not call ShiftRows as well.
    nextMap = GetNextMap();
  } else {
    ShiftRows();
    if (AddNextMapConfig(*mapRandom, true)) nextMap = OrFallback(PieceOfNextRow(*mapRandom));
  }
  AddMapAtMap(curMap, nextMap, 1);
}

MapManager::Piece MapManager::GetNextMap() {
  ShiftRows();
  return OrFallback(ChooseNextMap());
}

// The inner exchange runs first: it empties the next row and hands the old one to the current
// place, whose old value goes to `preMapConfig`. The next row stays empty until a table fills it,
// so guide, tutorial and boss pieces do not inherit one.
void MapManager::ShiftRows() { preMapConfig = std::exchange(curMapConfig, std::exchange(nextMapConfig, {})); }

MapManager::Piece MapManager::PieceOfNextRow(const MapRandom& sequencer) const {
  return nextMapConfig ? AssetManager::self->GetNormalMapById(sequencer.SceneID, nextMapConfig->mapID)
                       : nullptr;
}

// The order of the tests is the priority: guide, tutorials, boss scene, theme change, boss start,
// normal road. Guide, tutorial and transition pieces return before the counters, and boss pieces
// raise only `themeMapCount`.
MapManager::Piece MapManager::ChooseNextMap() {
  AssetManager& store = *AssetManager::self;
  if (IsGuideRun()) return store.GetGuideMap();
  if (isRopeTutorial) return store.GetRopeMap();
  if (isSwimTutorial) return store.GetSwimMap();
  if (isInbossScene) {
    ++themeMapCount;
    const Piece road = store.GetBossMap(mapRandom->SceneID);
    return road ? road : store.GetNormalMap();
  }
  if (isShowTranslate) return TakeTransitionMap();

  ++normalMapCount;
  ++themeMapCount;
  // The boss starts only if a start piece was found; otherwise a normal piece is laid and the test
  // is made again next time.
  if (const Piece bossStart = IsBossDue() ? store.GetBossStartMap(mapRandom->SceneID) : nullptr) {
    BossManager::self->StartBoss(BossState::EnterScene);
    return bossStart;
  }
  ++totalMapCount;
  return store.GetNormalMap();
}

bool MapManager::IsBossDue() const {
  const bool beaten = PlayerControl::self && PlayerControl::self->isDefeatBoss;
  return mapRandom->SceneID == 1 && mapRandom->IsSceneMapFinished() && !beaten && !IsAntagonist();
}

MapManager::Piece MapManager::TakeTransitionMap() {
  totalMapCount = 0;
  isShowTranslate = false;
  // `SceneID` must be read before SetMapContentToFirst is given the new theme, because the kind
  // depends on the scene being left.
  const Piece transition = AssetManager::self->GetTransitionMap(TransitionKind(mapRandom->SceneID, themeId));
  mapRandom->SetMapContentToFirst(themeId);
  if ((themeId == 3 || themeId == kToyCityTheme) && playFlyTimer <= 1) SetPlayFlyTimer(playFlyTimer + 1);
  return transition;
}

MapManager::Piece MapManager::OrFallback(Piece piece) {
  if (piece) return piece;
  // The row was meant for a piece that could not be had, so its speed and obstacles must not be
  // applied to the substitute.
  nextMapConfig.reset();
  const int drawn = Random().Int(0, kFallbackPieces);
  for (int tried = 0; tried < kFallbackPieces && !piece; ++tried) {
    // Starts at a random ID and wraps, so no ID is tried twice: a draw of 7 tries 8, 9, 1, 2 and
    // so on up to 7. The result is still null if none of them is available.
    piece = AssetManager::self->GetNormalMapById(mapRandom->SceneID, 1 + (drawn + tried) % kFallbackPieces);
  }
  return piece;
}

bool MapManager::AddNextMapConfig(MapRandom& sequencer, bool isMainRandom) {
  // Tutorials are armed only at the start of scene 1's table in the main run; the sub-run passes
  // false and leaves the flags alone.
  if (isMainRandom && sequencer.SceneID == 1 && sequencer.SceneMapId == 0) {
    isRopeTutorialStart = testRopeTutorial || PlayEndlessTimer() == kRopeTutorialDue;
    isSwimTutorialStart = testSwimTutorial || PlayEndlessTimer() == kSwimTutorialDue;
  }
  // The pending skip is spent by this one read, and a negative count is treated as 0.
  nextMapConfig = sequencer.SkipMap(std::max(std::exchange(skipMapCount, 0), 0));
  for (int followed = 0; nextMapConfig && nextMapConfig->type == MapType::特殊; ++followed) {
    // Special rows may point at one another in a circle, so the limit keeps this loop from hanging
    // the game.
    if (followed == kMaxSpecialRows) {
      LogError(sequencer.Object().name + ": the special rows lead to no piece");
      nextMapConfig.reset();
      break;
    }
    // A copy is needed because StartTutorialAt shifts the rows, which empties `nextMapConfig`
    // while the row is still in use.
    const MapConfig special = *nextMapConfig;
    if (StartTutorialAt(special)) return false;
    nextMapConfig = FollowSpecialRow(sequencer, special);
  }
  return true;
}

bool MapManager::StartTutorialAt(const MapConfig& row) {
  const auto kind = SpecialRow(row.mapID);
  // The exchange is reached only when the kind matches, so a rope row cannot disarm the swim
  // tutorial, and an armed tutorial starts once.
  if (kind == SpecialRow::RopeTutorial && std::exchange(isRopeTutorialStart, false)) {
    isRopeTutorial = true;
    AssetManager::self->ropeMapId = 0;
    if (PlayerControl::self) PlayerControl::self->ropeFlap.IsTutorial = true;
  } else if (kind == SpecialRow::SwimTutorial && std::exchange(isSwimTutorialStart, false)) {
    isSwimTutorial = true;
    AssetManager::self->swimMapId = 0;
  } else {
    return false;
  }
  // In a special row `obstacleID` is a number of rows to skip, kept here for the next
  // AddNextMapConfig.
  skipMapCount = row.obstacleID;
  // The tutorial flag has to be set by now, or ChooseNextMap would serve an ordinary piece.
  nextMap = GetNextMap();
  return true;
}

MapManager::Row MapManager::FollowSpecialRow(MapRandom& sequencer, const MapConfig& row) {
  const auto kind = SpecialRow(row.mapID);
  switch (kind) {
    case SpecialRow::SkipOrNext:
      return sequencer.SkipMap(Roll(row, startPlayEndlessTimer) ? row.obstacleID : 0);
    case SpecialRow::SkipOrSkip:
      return sequencer.SkipMap(Roll(row, startPlayEndlessTimer) ? row.obstacleID : row.decorationID);
    case SpecialRow::RopeTutorial:
      // Reached when the tutorial was not armed. Until it is completed its row skips
      // `decorationID` rows; afterwards the road goes straight on to the next row.
      return sequencer.SkipMap(PlayEndlessTimer() <= kRopeTutorialDue ? row.decorationID : 0);
    case SpecialRow::SwimTutorial:
      return sequencer.SkipMap(PlayEndlessTimer() <= kSwimTutorialDue ? row.decorationID : 0);
    case SpecialRow::AntagonistOnly:
    case SpecialRow::LeadsOnly: {
      // For other runners IsAntagonist is false, so LeadsOnly admits them to the next row while
      // AntagonistOnly sends them `obstacleID` rows further.
      const bool admitted = IsAntagonist() == (kind == SpecialRow::AntagonistOnly);
      Row next = sequencer.SkipMap(admitted ? 0 : row.obstacleID);
      // Changes the local copy of the row, so the override does not stay in the table.
      if (next && isWorldCupTutorial) next->obstacleID = IsAntagonist() ? 4 : 1;
      return next;
    }
  }
  return sequencer.GetNextMapContent();
}

void MapManager::InitProgress() {
  if (PlayEndlessTimer() == kOnlyGuideRun && GameInf() && !IsGuideRun())
    SetPlayEndlessTimer(kRopeTutorialDue);
  // Roll uses this snapshot, so finishing a tutorial during the run does not change the odds of
  // its special rows.
  startPlayEndlessTimer = PlayEndlessTimer();
  isRopeTutorialStart |= testRopeTutorial;
  isSwimTutorialStart |= testSwimTutorial;
  isRopeTutorial = isSwimTutorial = isRunRopeTutorial = Master::is_Swim_Guide = false;
  playFlyTimer = PlayerUtils::GetInt(kFlyCounterKey);
}

int MapManager::PlayEndlessTimer() const {
  // Without GameInf the missing value reads as rope tutorial due, since no guide run can come
  // first.
  return PlayerUtils::GetInt(kProgressKey, GameInf() ? kOnlyGuideRun : kRopeTutorialDue);
}

void MapManager::SetPlayEndlessTimer(int value) { PlayerUtils::Save(kProgressKey, value); }

void MapManager::SetPlayFlyTimer(int value) {
  playFlyTimer = value;
  PlayerUtils::Save(kFlyCounterKey, value);
}

void MapManager::EndRopeTutorial() {
  // The exchange lets only the call that ends the tutorial write progress; repeated calls cannot
  // set it back from a later stage.
  if (std::exchange(isRopeTutorial, false)) SetPlayEndlessTimer(kSwimTutorialDue);
}

void MapManager::EndTutorial() {
  // The two halves are independent. If both flags are set, the swim half writes last and progress
  // ends at 3.
  if (std::exchange(isRunRopeTutorial, false)) SetPlayEndlessTimer(kSwimTutorialDue);
  if (!std::exchange(Master::is_Swim_Guide, false)) return;
  PlayerControl& player = *PlayerControl::self;
  player.preLocation = player.Object().Position();
  player.UnLockAction();
  SetPlayEndlessTimer(kTutorialsDone);
}

}  // namespace tamber
