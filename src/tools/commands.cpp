/*
 * Runs the subcommands of the tools program: they open a piece, template or scene, hand the
 * options to a tool component or manager, and print or save what comes out. Failed checks go
 * through Require, whose exception ends the command, and commands with an output path check it
 * before the work starts. Changes to a piece's tree share EditPiece, which opens the piece,
 * applies one change, lets frames run and then saves. Many tools are components, so they are added
 * to an object made for the purpose and configured through their fields before they are called.
 */
#include "tools/commands.h"

#include <fmt/core.h>

#include <functional>

#include "engine/animation/clip.h"
#include "engine/animation/clip_player.h"
#include "engine/core/console.h"
#include "engine/core/environment.h"
#include "engine/io/files.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "events/daily/on_trial_manager.h"
#include "gameflow/cards/card_manager.h"
#include "leveldata/authoring/proxy_behaviors.h"
#include "leveldata/records/build_records.h"
#include "leveldata/records/obstacle_records.h"
#include "online/configupdate/config_update_manager.h"
#include "online/downloads/localize_manager.h"
#include "progression/rewards/achievement_manager.h"
#include "progression/rewards/addition_manager.h"
#include "progression/rewards/fragment_exchange_manager.h"
#include "progression/rewards/vip_manager.h"
#include "progression/roles/fight_value_manger.h"
#include "progression/roles/role_manager.h"
#include "progression/roles/skill_manager.h"
#include "roads/chain/map_manager.h"
#include "roads/ground/road_baking.h"
#include "shop/gifts/gift_manager.h"
#include "shop/pay_config.h"
#include "shop/payment/payment_manager.h"
#include "tools/authoring/piece_tools.h"
#include "tools/authoring/preloading_resources.h"
#include "tools/authoring/track_previews.h"
#include "tools/text/excel_reader.h"
#include "tools/tool_files.h"
#include "tools/workbench.h"
#include "ui/music_manager.h"

namespace tamber::commands {

using engine::Ref;
using engine::SceneObject;

namespace {

// The complaint is built before the call, even when the check holds, so its expression must be
// valid in either case.
void Require(bool holds, const std::string& complaint) {
  if (!holds) throw std::runtime_error(complaint);
}

Ref<SegmentGeneratorEditorBehavior> OpenSegment(const ToolOptions& options) {
  workbench::Open();
  return workbench::OpenSegment(options.input);
}

/// Under a parent, which is where the tools for many pieces sit.
Ref<SceneObject> OpenPieceOnBench(const ToolOptions& options) {
  workbench::Open();
  const Ref<SceneObject> bench = SceneObject::Create("Bench");
  workbench::OpenTemplate(options.input)->SetParent(bench);
  return bench;
}

// Both edges are taken, not the middle line, so that a picture framed on these points has room for
// the full width of the road. A chunk without interpolated waypoints adds nothing.
void AddEdges(const TrackChunk& chunk, std::vector<Vector3>& points) {
  for (const TrackWaypoint& waypoint : chunk.interpolatedWaypoints) {
    for (const Vector3 edge : {waypoint.positionLeft(), waypoint.positionRight()})
      points.push_back(chunk.TransformLocalPositionToGlobal(edge));
  }
}

// Walks the whole tree, parents before children. It adds at least the object's own position, so
// the list is not empty even for an object without children.
void AddPositions(const SceneObject& object, std::vector<Vector3>& points) {
  points.push_back(object.Position());
  for (const SceneObject* child : object.ChildList()) AddPositions(*child, points);
}

/// An object that a scheme editor placed reaches the level data only when that editor turns its objects back
/// into records, as the save button has it do.
void WriteBackScheme(SceneObject& edited) {
  // The climb starts at the edited object itself and ends at the nearest proxy, whatever that
  // holds. If its record is neither of the two groups, or is null, no message is sent.
  for (Ref<SceneObject> above = edited; above; above = above->Parent()) {
    const Ref<DataSerializableProxyBehavior> proxy = above->Find<DataSerializableProxyBehavior>();
    if (!proxy) continue;
    const IDataSerializable* record = proxy->GetDataSerializable().get();
    if (dynamic_cast<const ObstacleGroupData*>(record)) above->Send("SerializeObstacles");
    if (dynamic_cast<const BuildGroupData*>(record)) above->Send("SerializeBuilds");
    return;
  }
}

void OpenGameScene() {
  // Set before the load, so that code which reads it while the scene comes up already finds it
  // false.
  engine::Env().playing = false;
  engine::LoadSceneNow("game");
}

}  // namespace

void PrintTree(const ToolOptions& options) {
  engine::Print(stdout, "{}", workbench::Outline(OpenSegment(options)->Object()));
}

namespace {

/// Makes one change to an object of a piece's tree and saves the piece. The change gives back an object that
/// still stands where it acted.
void EditPiece(const ToolOptions& options, const std::function<Ref<SceneObject>(SceneObject&)>& change) {
  // A bad output path ends the command here, before the piece is opened.
  toolfiles::RequireOutputFile(options.output);
  const auto editor = OpenSegment(options);
  const Ref<SceneObject> object = editor->Object().FindChild(options.path);
  Require(bool(object), options.path + ": the piece has no such object; `tree` lists them");
  const Ref<SceneObject> changed = change(*object);
  // One frame takes the change into the record, and the next moves the chunks that follow.
  engine::StepFrame();
  engine::StepFrame();
  WriteBackScheme(*changed);
  // Saving comes last: when the path is wrong or the change throws, this line is not reached. It
  // must also follow the write-back, or objects placed by a scheme editor would be saved as they
  // were before.
  toolfiles::Write(options.output, workbench::SaveSegment(*editor));
}

}  // namespace

void MoveInPiece(const ToolOptions& options) {
  EditPiece(options, [&](SceneObject& object) -> Ref<SceneObject> {
    // The numbers replace the position relative to the parent; they are not added to it.
    object.SetLocalPosition({options.position.at(0), options.position.at(1), options.position.at(2)});
    return object;
  });
}

void AddToPiece(const ToolOptions& options) {
  EditPiece(options, [&](SceneObject& object) -> Ref<SceneObject> {
    const Ref<DataSerializableArrayBehavior> array = object.Find<DataSerializableArrayBehavior>();
    Require(bool(array), options.path + ": it stands for no list");
    // In a list of lists the new element is an empty inner list, not a record, so this case must
    // leave before a record is asked for.
    if (array->isArray2) return array->AddEmptyArray()->Object();
    const Ref<DataSerializableProxyBehavior> added = array->AddEmptyProxy();
    Require(bool(added), options.path + ": its kind of record is unknown");
    return added->Object();
  });
}

void DeleteFromPiece(const ToolOptions& options) {
  EditPiece(options, [&](SceneObject& object) -> Ref<SceneObject> {
    Require(bool(object.Parent()), options.path + ": the piece itself cannot go");
    // Fetched before the object is destroyed, since it cannot be asked afterwards. The parent
    // still stands, so the write-back can start its climb there.
    const Ref<SceneObject> parent = object.Parent();
    object.DestroyNow();
    return parent;
  });
}

void Preview(const ToolOptions& options) {
  toolfiles::RequireOutputFile(options.output);
  const auto editor = OpenSegment(options);
  const auto tracks = editor->PreviewChunks();
  // There may be no tracks at all, or a first track whose first chunk failed. Both are ruled out
  // here, because the code below indexes the first track.
  Require(!tracks.empty() && !tracks[0].empty(), options.input + ": it has no track to show");
  std::vector<Vector3> edges;

  if (options.chunk >= 0) {
    // The index counts from 0 within the first track only: with 5 chunks, 0 to 4 are valid.
    Require(options.chunk < std::ssize(tracks[0]),
            fmt::format("the first track has {} chunks", tracks[0].size()));
    // Hides the piece so that the picture shows the single chunk alone.
    editor->Object().SetActive(false);
    const auto view = SceneObject::Create("Chunk")->Add<TrackChunkEditorBehavior>();
    view->InitFromChunk(tracks[0][options.chunk]);
    AddEdges(*view->chunk, edges);
    return workbench::Photograph(view->Object(), edges, options.output);
  }

  // Both rulers are switched on, and their spacing decides whether they show: a ruler of 0 or an
  // interval of 0 gives no marks.
  editor->useGizmos = editor->useTimeLine = true;
  editor->size = options.ruler;
  editor->interval = options.interval;
  editor->speed = options.speed;
  for (const auto& proxy : editor->Object().FindAllInChildren<DataSerializableProxyBehavior>())
    proxy->isShowGizmos = true;
  // The picture is framed on the edges of all tracks; ruler marks and gizmos do not count towards
  // it.
  for (const auto& track : tracks) {
    for (const auto& chunk : track) AddEdges(*chunk, edges);
  }
  workbench::Photograph(editor->Object(), edges, options.output);
}

void DrawAids(const ToolOptions& options) {
  toolfiles::RequireOutputFile(options.output);
  workbench::Open();
  // Opened as a plain template, not as a segment, so the input need not be a ground piece.
  const Ref<SceneObject> object = workbench::OpenTemplate(options.input);
  std::vector<Vector3> points;
  AddPositions(*object, points);
  workbench::Photograph(*object, points, options.output);
}

void BakeRoad(const ToolOptions& options) {
  SceneObject& piece = OpenSegment(options)->Object();
  // The name is needed again below, as the key under which the receiver is asked for the result.
  const std::string name = piece.name;
  RoadBakingReceiver& receiver = *SceneObject::Create("Baking")->Add<RoadBakingReceiver>();
  RoadBakingTools& tools = *piece.Add<RoadBakingTools>();
  tools.buildId = options.scheme;
  // Schemes count from 0, so a piece with 3 of them takes 0 to 2. The complaint tells the user how
  // many there are.
  Require(tools.CreateRoadModel(),
          fmt::format("{} has {} decoration schemes", name, tools.GetBuildGroupCount()));
  // The receiver does the saving, so the piece has to be under it before SaveData is called.
  piece.SetParent(receiver.Object());
  receiver.SaveData();

  const std::shared_ptr<RoadBakingData> result = receiver.GetRoadBakingData(name, options.scheme);
  engine::Print(stdout, "{}, scheme {}: {} track renderers, {} decorations\n", name, result->buildId,
                result->roadBakingData.size(), result->buildBakingData.size());
}

void ReplaceModels(const ToolOptions& options) {
  const Ref<SceneObject> bench = OpenPieceOnBench(options);
  const Ref<SceneObject> model = engine::FindTemplate(options.replacement);
  Require(bool(model), options.replacement + ": there is no such template");
  ChangeModelTool& tool = *bench->Add<ChangeModelTool>();
  tool.configs = {{options.find, model}};
  // Must run before the check, since the entry set above names no found objects yet. An empty
  // result ends the command before any model is changed.
  tool.DoFind();
  Require(!tool.configs[0].foundTrans.empty(), "nothing is named " + options.find);
  tool.DoChangeModel();
  tool.DoDelete();
  engine::Print(stdout, "{}", workbench::Outline(*bench));
}

void Rename(const ToolOptions& options) {
  const Ref<SceneObject> bench = OpenPieceOnBench(options);
  ChangeNameTool& tool = *bench->Add<ChangeNameTool>();
  // Replaces the whole list with one entry, which is why index 0 is valid below.
  tool.configs = {{options.find, options.replacement}};
  tool.DoFind();
  Require(!tool.configs[0].foundTrans.empty(), "nothing is named " + options.find);
  tool.DoChangeName();
  engine::Print(stdout, "{}", workbench::Outline(*bench));
}

void AddWaveClips(const ToolOptions& options) {
  const Ref<SceneObject> bench = OpenPieceOnBench(options);
  AddAnimation& tool = *bench->Add<AddAnimation>();
  // For this command the two options hold the clip sets to load, not a name to find and its
  // substitute.
  tool.hailangA = engine::ClipSet::Load(options.find);
  tool.hailangB = engine::ClipSet::Load(options.replacement);
  tool.Add();
  // Lists every player under the bench, whether or not the tool changed it, so the output shows
  // the final state of the piece.
  for (const auto& player : bench->FindAllInChildren<engine::ClipPlayer>())
    engine::Print(stdout, "{}: {}\n", player->Object().Path(), player->defaultClip);
}

void CalculatePreloading(const ToolOptions& options) {
  toolfiles::RequireOutputFolder(options.output);
  OpenGameScene();
  // The sequencer is the one that the scene's MapManager uses, so the scene must be open by now.
  const Ref<MapRandom> sequencer = engine::FindInScene<MapManager>()->mapRandom;
  PreloadingResources& calculator = *SceneObject::Create("Preloading")->Add<PreloadingResources>();
  calculator.folder = options.output;
  // The cap applies to the tables of single scenes, so it matters only when the steps are asked
  // for as well.
  calculator.maxLoadCount = options.maxCount;
  // The tables are named after the sequencer's object: for one called Road, this writes Road.xml,
  // and the steps write files such as Road_2.xml for scene 2.
  calculator.Calculate(sequencer, sequencer->Object().name);
  if (options.steps) calculator.CalculateSteps(sequencer, sequencer->Object().name);
}

void ConvertSpreadsheet(const ToolOptions& options) {
  toolfiles::RequireOutputFolder(options.output);
  // Set before the reader starts, and not put back afterwards, so it holds for the rest of the
  // run.
  engine::Env().dataFolder = options.output;
  EXCELREADER& reader = *SceneObject::Create("Spreadsheet")->Add<EXCELREADER>();
  reader.fileName = options.input;
  reader.attributes = options.attributes;
  Require(reader.Convert(), options.input + ": the sheet has no rows");
  engine::Print(stdout, "{}", reader.str);
}

void WriteSampleTables(const ToolOptions& options) {
  toolfiles::RequireOutputFolder(options.output);
  engine::Env().dataFolder = options.output;
  // Made before the first writer runs, so that a warning from any of them can serve as the
  // complaint.
  const toolfiles::HeldWarnings held;
  const std::string complaint = options.output + ": a table cannot be written there";
  // The loop takes its type from this list, so a writer added here must have the same signature as
  // the others.
  for (const auto write :
       {RoleManager::CreateRoleConfig, SkillManager::CreateXml, AdditionManager::CreateXml,
        FightValueManger::CreateFihgtXml, VipManager::CreateVipXml, FragmentExchangeManager::CreateXml,
        AchievementManager::CreateXml, PayConfigManager::CreateDefaultPayConfig,
        PaymentManager::CreateDefaultChargeItemsCfg, PaymentManager::CreateDefaultItemChargeCfg,
        GiftManager::CreateGiftXml, OnTrialManager::CreateXml, CardManager::CreateDefaultCfg,
        ConfigUpdateManager::CreateDefaultConfig, LocalizeManager::CreateDefault}) {
    // Kept out of the Require call on purpose: the order in which arguments are evaluated is not
    // fixed, so FirstOr could otherwise look for the warning before the writer has run.
    const bool written = write();
    Require(written, held.FirstOr(complaint));
  }
  // A writer can report success while its file is still under way, so the outcome is certain only
  // after this. It is held in a variable for the same reason as above.
  const bool finished = engine::FinishWrites();
  Require(finished, held.FirstOr(complaint));
}

void WriteTextKeys(const ToolOptions& options) {
  toolfiles::RequireOutputFolder(options.output);
  // A usable folder does not show that the file itself can be written, so both are tested.
  toolfiles::RequireOutputFile(options.output + "/Res.cs");
  Require(LocalizeManager::CreateResCls(options.output), options.output + ": Res.cs cannot be written there");
}

void CheckAudio(const ToolOptions& options) {
  // The output is optional here; without it the command only reports.
  if (!options.output.empty()) toolfiles::RequireOutputFolder(options.output);
  const MusicManager& music = *SceneObject::Create("Music")->Add<MusicManager>();
  // Must come before the test, so that what it logs reaches the console.
  engine::SetVerboseConsole(true);
  music.test_findNotUse();
  // The cue table is written inside this condition: an empty output skips writeFile altogether and
  // counts as success.
  Require(options.output.empty() || music.writeFile(options.output),
          options.output + ": the cue table cannot be written there");
}

}  // namespace tamber::commands
