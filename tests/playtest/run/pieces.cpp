// Every piece and scheme of the sequencer's lists can be passed unhurt at the speeds at which it occurs.

#include <algorithm>
#include <iterator>
#include <set>

#include <fmt/core.h>
#include <fmt/ranges.h>

#include "engine/core/enum_names.h"
#include "engine/io/text.h"
#include "gameflow/master.h"
#include "leveldata/records/scheme_enums.h"
#include "obstacles/hazards/hazards.h"
#include "obstacles/obstacle_component.h"
#include "obstacles/pickups/pickup_spawn_group.h"
#include "player/player_control.h"
#include "playtest/run/autopilot.h"
#include "playtest/run/detour.h"
#include "playtest/run/kinds_met.h"
#include "playtest/run/run_log.h"
#include "roads/chain/map_manager.h"
#include "roads/chain/map_random.h"
#include "roads/triggers/spline_triggers.h"
#include "track/generators/sidewall_mesh_generator.h"
#include "track/generators/track_mesh_generator.h"
#include "track/waypoint_interpolator.h"

namespace tamber {

namespace {

constexpr int kFramesBetweenShots = 60;
/// Objects stay live for far longer than this, so none is missed.
constexpr int kFramesBetweenKindNotes = 15;

/// From --only THEME[_PIECE[_SCHEME]][@SPEED]. Nothing chosen is everything.
struct Selection {
  explicit Selection(const std::string& text) {
    if (text.empty()) return;
    const std::vector<std::string> halves = engine::Split(text, '@');
    for (const std::string& field : engine::Split(halves[0], '_')) numbers.push_back(Number(field));
    if (halves.size() > 1) speed = Number(halves[1]);
  }

  static int Number(const std::string& text) {
    const std::optional<int> number = engine::ParseInt(text);
    if (!number) throw std::runtime_error("--only takes THEME[_PIECE[_SCHEME]][@SPEED]");
    return *number;
  }

  bool Admits(int theme, const MapEntry& entry) const {
    const int given[] = {theme, entry.mapID, entry.obstacleID};
    return numbers.size() <= 3 && std::equal(numbers.begin(), numbers.end(), given);
  }

  std::vector<int> numbers;
  std::optional<float> speed;
};

struct Trial {
  bool IsLaidAs(const MapManager::Row& row) const { return row && row->speed == speed && Is(*row); }
  bool Is(const MapEntry& other) const {
    return entry.mapID == other.mapID && entry.obstacleID == other.obstacleID && entry.pathID == other.pathID;
  }

  MapEntry entry;
  float speed = 0;
  bool takesPowerUps = true;
  /// At a fork, the lane to keep to up to the branches; none leaves it to the autopilot.
  std::optional<int> branch;
};

std::vector<MapEntry> EntriesOf(const MapRandom& sequencer, const MapContent& row) {
  if (row.type == MapType::指定) return {{row.mapID, row.obstacleID, row.decorationID, row.pathID}};
  std::vector<MapEntry> entries;
  for (const MapLib* source : sequencer.SourcesOf(row))
    std::ranges::copy(source->ParseData(), back_inserter(entries));
  return entries;
}

/// Each entry at its lowest speed, where jumps are shortest, and at its highest with and without power-ups.
std::vector<Trial> TrialsOf(const MapRandom& sequencer, int theme, const Selection& selection) {
  std::vector<Trial> slowest;
  for (const MapContent& row : sequencer.mapContentArrList.at(theme - 1).mapContents) {
    for (const MapEntry& entry : EntriesOf(sequencer, row)) {
      if (!selection.Admits(theme, entry)) continue;
      const auto known = std::ranges::find_if(slowest, [&](const Trial& trial) { return trial.Is(entry); });
      Trial& trial = known != slowest.end() ? *known : slowest.emplace_back(Trial{entry, row.speed});
      trial.speed = selection.speed.value_or(std::min(trial.speed, row.speed));
    }
  }
  const std::vector<int>& numbers = selection.numbers;
  if (slowest.empty() && numbers.size() > 1) {
    const MapEntry unlisted{numbers[1], numbers.size() > 2 ? numbers[2] : 1, 1};
    slowest.push_back({unlisted, selection.speed.value_or(PlayerControl::self->speed)});
  }
  if (selection.speed) return slowest;

  // The top speed stays for the rest of a run, so every piece is met at it when the themes come round again.
  std::vector<Trial> trials = slowest;
  for (const bool takesPowerUps : {true, false}) {
    for (const Trial& trial : slowest)
      trials.push_back({trial.entry, PlayerControl::self->speedMax, takesPowerUps});
  }
  return trials;
}

/// Lays trials one after another, until each has been run from end to end by a runner who came in on foot.
class ProvingGround {
 public:
  ProvingGround(Playtest& test, RunLog& log, KindsMet& kinds, int theme, std::vector<Trial> trials)
      : test(test), log(log), kinds(kinds), pilot(test), theme(theme), waiting(std::move(trials)) {}

  void Play() {
    constexpr int kMostLayingsPerTrial = 8;
    const int limit = chain.passMapCount + kMostLayingsPerTrial * int(waiting.size() + 1);
    DetourToTheme(theme);
    for (; !waiting.empty(); test.Require(chain.passMapCount < limit, "every piece is reached on foot")) {
      auto current = IsOnFoot() ? Find(chain.curMapConfig) : waiting.end();
      steeredTo.reset();
      if (current != waiting.end()) current = SendForLeftBranch(current);
      OrderNext(current);
      pilot.takesPowerUps = current != waiting.end() && current->takesPowerUps;
      if (current == waiting.end()) {
        RunPiece(std::nullopt);
        continue;
      }
      const auto index = current - waiting.begin();
      RunPiece(*current);
      waiting.erase(waiting.begin() + index);
    }
  }

 private:
  using Waiting = std::vector<Trial>::iterator;

  static bool IsOnFoot() {
    return Master::gameMode == GameMode::NormalRun && !PlayerControl::self->invincible;
  }

  /// Of the trials laid as the row, the one on the branch that the runner was steered to, if any.
  Waiting Find(const MapManager::Row& row) {
    if (!row || row->sceneID != theme) return waiting.end();
    const auto laid = [&](const Trial& trial) { return trial.IsLaidAs(row); };
    const auto steered = std::ranges::find_if(waiting, [&](const Trial& trial) {
      return laid(trial) && trial.branch && trial.branch == steeredTo;
    });
    return steered != waiting.end() ? steered : std::ranges::find_if(waiting, laid);
  }

  /// Makes the theme's list yield the first trial that is not on the road already.
  void OrderNext(Waiting current) {
    Waiting next = waiting.begin();
    while (next + 1 != waiting.end() && (next == current || next == Find(chain.nextMapConfig))) ++next;
    MapContent row;
    row.mapID = next->entry.mapID;
    // What a flight passes over would prove nothing, and the same flight might be picked up again.
    row.obstacleID = Master::gameMode == GameMode::Fly ? 0 : next->entry.obstacleID;
    row.decorationID = next->entry.decorationID;
    row.pathID = next->entry.pathID;
    row.speed = next->speed;
    MapRandom& sequencer = *chain.mapRandom;
    sequencer.mapContentArrList[theme - 1].mapContents.assign(2, row);
    sequencer.SceneMapId = sequencer.ArrayMapId = 0;
  }

  bool IsFork() const { return chain.curMap->FindInChildren<ForkDeadTrigger>() != nullptr; }

  /// The autopilot takes a fork's right branch of its own accord, so each fork is tried once more on the
  /// left: laid next, so that it follows a straight piece as in the lists. Gives where the current trial now
  /// is.
  Waiting SendForLeftBranch(Waiting current) {
    Trial left = *current;
    left.branch = -1;
    const auto isLeft = [&](const Trial& other) { return other.Is(left.entry) && other.speed == left.speed; };
    if (current->branch || !IsFork() ||
        std::ranges::any_of(waiting, [&](const Trial& other) { return other.branch && isLeft(other); })) {
      return current;
    }
    const auto index = current - waiting.begin();
    waiting.insert(waiting.begin(), left);
    return waiting.begin() + index + 1;
  }

  /// The lane that leads to the branch that the fork piece coming next is tried on. A fork piece begins at
  /// its branches, so the lane is kept from the piece before.
  std::optional<int> BranchAhead() {
    if (PlayerControl::self->characterState != kOldRoad || !chain.nextMap ||
        !chain.nextMap->FindInChildren<ForkDeadTrigger>()) {
      return std::nullopt;
    }
    const MapManager::Row& next = chain.nextMapConfig;
    const auto coming = std::ranges::find_if(
        waiting, [&](const Trial& trial) { return trial.branch && trial.IsLaidAs(next); });
    return coming != waiting.end() ? coming->branch : std::nullopt;
  }

  /// A slide begins in a side lane, so the piece before one is left in that lane to be carried.
  std::optional<int> SlideAhead() const {
    constexpr int kSlideLane = 1;
    const bool slides =
        chain.nextMap && chain.nextMap->FindInChildren<RoadSplineTrigger>(engine::Search::IncludeInactive);
    return slides ? std::optional(kSlideLane) : std::nullopt;
  }

  void RunPiece(const std::optional<Trial>& trial) {
    const bool isPictured = trial && trial->takesPowerUps;
    const bool isFork = IsFork();
    std::optional<bool> tookLeft;
    const int passed = chain.passMapCount;
    for (int frame = 0; chain.passMapCount == passed; ++frame) {
      if (isPictured && frame % kFramesBetweenShots == 0) {
        test.Shot(fmt::format("{}_{}_{}", CurrentPieceName(), chain.curMapConfig->obstacleID,
                              frame / kFramesBetweenShots));
      }
      pilot.favouredLane = BranchAhead();
      if (pilot.favouredLane) steeredTo = pilot.favouredLane;
      if (!pilot.favouredLane) pilot.favouredLane = SlideAhead();
      pilot.Step();
      log.Note();
      if (frame % kFramesBetweenKindNotes == 0) kinds.Note();
      if (Master::gameState == GameState::Die) ReviveBareRun(test);
      const PlayerControl& runner = *PlayerControl::self;
      if (isFork && !tookLeft && runner.characterState == CharacterState::旧版道路引导线模式)
        tookLeft = chain.curMap->PointToLocal(runner.tr->ExactPosition()).x < 0;
    }
    if (trial && isFork && trial->branch) {
      test.Require(tookLeft == (*trial->branch < 0), "a fork's branch is taken on the side asked for");
    }
  }

  Playtest& test;
  RunLog& log;
  KindsMet& kinds;
  Autopilot pilot;
  MapManager& chain = *MapManager::Instance();
  int theme;
  std::vector<Trial> waiting;
  /// The branch that the runner was led to on the way into the current piece.
  std::optional<int> steeredTo;
};

/// What the lists, taken together, must show of obstacles, containers, pickup groups and camera zones: every
/// value of these but none.
bool IsRequiredKind(std::string_view kind) {
  const engine::EnumTable* const kRequired[] = {
      &EnumTableOf(ObstacleAnimType{}),      &EnumTableOf(ParticleType{}),
      &EnumTableOf(ObstacleAudioType{}),     &EnumTableOf(ActiveType{}),
      &EnumTableOf(TriggerResult{}),         &EnumTableOf(SpawnGroupType{}),
      &EnumTableOf(SpawnGroupTriggerType{}), &EnumTableOf(SpawnGroupShowType{}),
      &EnumTableOf(SpawnGroupEffectType{}),  &EnumTableOf(CameraParamType{}),
      &EnumTableOf(CameraRecorderType{}),    &EnumTableOf(ObstacleContainerType{}),
  };
  return std::ranges::any_of(kRequired,
                             [&](const engine::EnumTable* table) { return table->TypeName() == kind; });
}

void PlayPieces(Playtest& test) {
  const Selection selection(test.options.only);
  StartBareRun(test);
  const MapRandom& sequencer = *MapManager::Instance()->mapRandom;
  std::map<int, std::vector<Trial>> trials;
  for (int theme = 1; theme <= ThemeCount(); ++theme) {
    if (selection.numbers.empty() || selection.numbers[0] == theme)
      trials[theme] = TrialsOf(sequencer, theme, selection);
  }
  // Or a trial at the top speed would keep the later ones from being slower.
  PlayerControl::self->speedMax = std::numeric_limits<float>::max();

  RunLog log;
  KindsMet kinds;
  size_t count = 0;
  for (const auto& [theme, ofTheme] : trials) {
    count += ofTheme.size();
    if (!ofTheme.empty()) ProvingGround(test, log, kinds, theme, ofTheme).Play();
  }
  log.Report(test);
  test.Report("kinds", kinds.Report());
  std::vector<std::string> unmet;
  for (const auto& [kind, values] : kinds.Missing()) {
    fmt::print(stderr, "never met in play: {}: {}\n", kind, fmt::join(values, ", "));
    if (IsRequiredKind(kind)) unmet.push_back(fmt::format("{}: {}", kind, fmt::join(values, ", ")));
  }
  // Only the whole of the lists can show everything.
  if (selection.numbers.empty()) {
    test.Require(unmet.empty(),
                 fmt::format("every kind of obstacle, pickup group and camera zone is met in play "
                             "(never: {})",
                             fmt::join(unmet, "; ")));
    // The guide, the boss's road and the football stands hold the rest, which other scenarios play. A slide
    // carries only a runner who comes in on a side lane, as he does when its piece is tried alone.
    const std::set<std::string> elsewhere{"ChangeMap", "RandomAniControl", "RoadSplineTrigger", "RoadStart"};
    std::vector<std::string> idle;
    std::ranges::set_difference(kinds.MissingComponents(), elsewhere, std::back_inserter(idle));
    test.Require(idle.empty(), fmt::format("the road's content puts every component of its own to work "
                                           "(never: {})",
                                           fmt::join(idle, ", ")));
    // The whole road lays its tracks in every way there is, and each rope throws the runner on in its own.
    const std::map<std::string, std::set<std::string>> missing = kinds.Missing();
    for (const engine::EnumTable* table :
         {&EnumTableOf(TrackMeshGeneratorType{}), &EnumTableOf(SidewallMeshGeneratorType{}),
          &EnumTableOf(WaypointInterpolatorType{}), &EnumTableOf(FallForwrdSpeedStyle{})}) {
      const std::string kind(table->TypeName());
      test.Require(!missing.contains(kind), "every " + kind + " but none is met in play");
    }
  }
  const std::set<std::string> idle = kinds.IdleComponents();
  if (!selection.numbers.empty()) {
    test.Require(idle.empty(), fmt::format("what the pieces tried hold is seen at work (never: {})",
                                           fmt::join(idle, ", ")));
  }
  test.Report("trials", int(count));
  test.Require(count > 0, "--only names a theme that has a list");
  test.Require(log.hurts == 0, "every piece is passed unhurt");
}

[[maybe_unused]] const bool kRegistered = RegisterScenario(
    {"pieces", "passes every road piece unhurt; --only THEME[_PIECE[_SCHEME]][@SPEED]", PlayPieces});

}  // namespace

}  // namespace tamber
