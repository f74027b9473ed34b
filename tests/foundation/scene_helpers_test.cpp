#include "engine/core/environment.h"
#include "engine/io/resources.h"
#include "engine/physics/collider.h"
#include "engine/render/overlay.h"
#include "engine/render/particles.h"
#include "engine/render/texture.h"
#include "foundation/common_tools.h"
#include "foundation/heard_log.h"
#include "foundation/inhouse/quarn_camera_fade.h"
#include "foundation/inhouse/quarn_components.h"
#include "foundation/inhouse/quarn_transform_util.h"
#include "foundation/path_tween.h"
#include "foundation/scene_singleton.h"
#include "foundation/singleton.h"
#include "support/scene_test.h"

namespace tamber {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using FadeType = QuarnCameraFadeType;

TEST(Singletons, APlainManagerMayReachItselfOnceItIsMade) {
  struct Early : Singleton<Early> {
    Early() { getInstance(); }
  };
  struct Late : Singleton<Late> {
    void WhenMade() { ++getInstance().setUps; }
    int setUps = 0;
  };
  EXPECT_THROW(Early::getInstance(), std::logic_error);
  Late::getInstance();
  EXPECT_EQ(Late::getInstance().setUps, 1);
}

TEST(Singletons, AnEasyInstanceIsMadeAgainAfterDestroy) {
  static std::string diary;
  struct Easy : QuarnInstanceEasy<Easy> {
    void OnInstance() override { diary += '+'; }
    void OnDestroy() override { diary += '-'; }
  };
  Easy::instance();
  Easy::instance().Destroy();
  Easy::instance();
  EXPECT_EQ(diary, "+-+");
}

struct Mono : QuarnInstanceMono<Mono> {
  void OnInstance() override { ++setUps; }
  int setUps = 0;
};

TEST(Singletons, AMonoInstanceIsTheFirstCreatedOrFoundOrMade) {
  const auto first = SceneObject::Create("First")->Add<Mono>(),
             second = SceneObject::Create("Second")->Add<Mono>();
  EXPECT_EQ(Mono::instance(), first);
  EXPECT_EQ(second->setUps, 0);
  first->DestroyMono();
  StepFrame();
  EXPECT_EQ(Mono::instance(), second);
  second->Object().DestroyNow();
  EXPECT_EQ(Mono::instance()->Object().name, "Mono");
  EXPECT_EQ(Mono::instance()->setUps, 2);
}

TEST(Singletons, ASecondSceneSingletonIsReportedAndTheFirstStays) {
  const HeardLog log;
  EXPECT_FALSE(SceneSingleton::Instance());
  const auto first = Spawn("{name: A, SceneSingleton: {}}"), second = Spawn("{name: B, SceneSingleton: {}}");
  EXPECT_EQ(SceneSingleton::Instance(), first->Find<SceneSingleton>());
  EXPECT_THAT(log.lines, ElementsAre(HasSubstr("Missing Singleton 'SceneSingleton'"),
                                     HasSubstr("Two instances of the same singleton 'B")));
  SceneSingleton::Dispose();
  StepFrame();
  EXPECT_FALSE(first || SceneSingleton::IsInitialized());
  EXPECT_EQ(SceneSingleton::Instance(), second->Find<SceneSingleton>());
}

struct Board : SceneSingletonOf<Board> {};

TEST(Singletons, AClassOfItsOwnIsReportedAndStandsInForByTheLegacyBase) {
  const HeardLog log;
  EXPECT_FALSE(Board::IsAvailable() || Board::Instance());
  EXPECT_THAT(log.lines, ElementsAre("Missing Singleton 'SceneSingleton'"));
  const auto legacy = Spawn("SceneSingleton: {}");
  EXPECT_TRUE(Board::IsAvailable()) << "the legacy base counts";
  EXPECT_FALSE(Board::Instance());
  legacy->DestroyNow();
  const auto board = SceneObject::Create("Board")->Add<Board>();
  EXPECT_TRUE(Board::IsAvailable());
  EXPECT_EQ(Board::Instance(), board);
}

TEST(SceneSearch, OneHelperGoesBreadthFirstAndTheOtherDepthFirst) {
  const auto root = Spawn(R"(
    name: Root
    children:
      - {name: Point10, children: [{name: Arm, children: [{name: Hand, tag: Grip}]}]}
      - {name: Point2, tag: Grip, children: [{name: Hand}]})");
  EXPECT_EQ(CommonTools::FindChildByName(root, "Root"), root);
  EXPECT_EQ(CommonTools::FindChildByName(root, "Hand")->Path(), "Root/Point2/Hand");
  EXPECT_EQ(QuarnTransformUtil::Find(root, "Hand")->Path(), "Root/Point10/Arm/Hand");
  EXPECT_THAT(CommonTools::FindChildByTags(root, "Grip"),
              ElementsAre(root->Child(1), root->FindChild("Point10/Arm/Hand")));

  std::vector<Ref<SceneObject>> nodes{{}, root->Child(0), root->Child(1)};
  QuarnTransformUtil::TrasnsSortInt(nodes);
  EXPECT_THAT(nodes, ElementsAre(root->Child(1), root->Child(0), Ref<SceneObject>()));
  QuarnTransformUtil::TrasnsSortStr(nodes);
  EXPECT_THAT(nodes, ElementsAre(root->Child(0), root->Child(1), Ref<SceneObject>()));
}

TEST(Effects, LastAsLongAsTheirLongestEmitterThatEnds) {
  const std::pair<std::string, float> cases[] = {
      {"emitting: false, loop: true", 3}, {"loop: true", 0}, {"rate: 5", 4}, {"rate: 0", 3.5f}};
  for (const auto& [fields, length] : cases) {
    const auto effect =
        Spawn("{children: [{Particles: {duration: 3, delay: 1, lifetime: 2.5, playOnEnable: false, " +
              fields + "}}, {active: false, Particles: {duration: 99, rate: 1}}]}");
    EXPECT_EQ(CommonTools::PlayEffect(effect), length) << fields;
    EXPECT_TRUE(effect->FindInChildren<Particles>()->IsPlaying());
    CommonTools::StopEffect(effect);
    EXPECT_FALSE(effect->FindInChildren<Particles>()->IsPlaying());
  }
}

TEST(PathTween, LeavesFromWhereTheTargetStandsAndPassesEveryPoint) {
  const auto rig = Spawn(R"(
    Path_tween: {paths: [A, B], targetObj: Ball}
    children: [{name: Ball}, {name: A, position: [10, 0, 0]}, {name: B, position: [10, 0, 10]}])");
  const auto ball = rig->FindChild("Ball");
  rig->Find<Path_tween>()->startPathDuration(2);
  StepFrame();
  EXPECT_THAT(ball->Position(), IsNear(Vector3(), 0.3f));
  StepFrames(59);
  EXPECT_THAT(ball->Position(), IsNear(Vector3{10, 0, 0}, 0.3f));
  StepSeconds(1.1f);
  EXPECT_THAT(ball->Position(), IsNear(Vector3{10, 0, 10}, 1e-3f));

  rig->Find<Path_tween>()->StartCustomPathWithFun({{0, 0, 5}}, false);
  StepSeconds(3.5f);
  ASSERT_TRUE(rig) << "a path that is not to vanish keeps its object";
  EXPECT_THAT(ball->Position(), IsNear(Vector3{0, 0, 5}, 1e-3f));

  rig->Find<Path_tween>()->StartCustomPathWithFun({{0, 5, 0}}, true);
  StepSeconds(2.8f);
  EXPECT_THAT(ball->Position(), IsNear(Vector3{0, 5, 0}, 1e-3f));
  StepSeconds(0.4f);
  EXPECT_FALSE(rig);
}

TEST(SceneComponents, SpinScrollAndOrder) {
  const auto object = Spawn(R"(
    rotation: [0, 10, 0]
    MeshRenderer: {}
    QuarnMonoRotation: {rotSpeed: [0, 60, 0]}
    QuarnUVAnim: {offsetSpeed: [1, 0]})");
  const auto material = std::make_shared<Material>();
  material->texture = Texture::FromColor(Color::kRed);
  material->textureOffset = {0.25f, 3};
  object->Find<Renderer>()->SetSharedMaterial(material);
  const auto bare = Spawn("QuarnUVAnim: {}");
  StepFrames(90);
  EXPECT_NEAR(object->LocalEuler().y, 100, 0.01f);
  EXPECT_NEAR(material->textureOffset.x, 0.75f, 1e-3f);
  EXPECT_EQ(material->textureOffset.y, 3);
  EXPECT_FALSE(bare->Find<QuarnUVAnim>()->IsEnabled());

  QuarnObjectUtil::DestroyComponent<QuarnUVAnim>(object);
  object->Add<QuarnRenderQueue>()->renderQueueBase = 3100;
  StepFrame();
  EXPECT_EQ(material->textureOffset.x, 0.25f);
  EXPECT_EQ(object->Find<Renderer>()->SharedMaterial()->Queue(), 3100);
}

TEST(SceneComponents, EnteringATimeScaleTriggerSetsTheSpeed) {
  const auto trigger = Spawn("QuarnTimeScaleTrigger: {timeCurr: 0.5}");
  const auto runner = Spawn("{position: [0, 0, -5], CharacterController: {}}");
  StepFrames(2);
  EXPECT_EQ(TimeScale(), 1);
  runner->SetPosition(Vector3());
  StepFrames(2);
  EXPECT_EQ(TimeScale(), 0.5f);

  // A road left while it is slowed gives the speed back; one that another trigger has changed is left be.
  trigger->SetActive(false);
  EXPECT_EQ(TimeScale(), 1);
  trigger->SetActive(true);
  StepFrames(2);
  SetTimeScale(0.8f);
  trigger->SetActive(false);
  EXPECT_EQ(TimeScale(), 0.8f);
  SetTimeScale(1);
}

TEST(CameraFade, InOutPeaksHalfWayAndCallsBackOnce) {
  QuarnCameraFadeAlpha fade;
  std::vector<FadeType> finished;
  fade.Fade(FadeType::InOut, 1, [&](FadeType type) { finished.push_back(type); });
  for (const float alpha : {0.5f, 1.f, 0.5f, 0.f, 0.f}) {
    fade.Update(0.25f);
    EXPECT_EQ(fade.alpha, alpha);
  }
  EXPECT_THAT(finished, ElementsAre(FadeType::InOut));
  EXPECT_FALSE(fade.enabled);

  // One long frame ends a fade at once; covering keeps the action going, and calls back only once.
  fade.Fade(FadeType::In, 1, [&](FadeType type) { finished.push_back(type); });
  fade.Update(5);
  fade.Update(5);
  EXPECT_EQ(std::tuple(fade.progress, fade.alpha, fade.enabled), std::tuple(1.f, 1.f, true));
  EXPECT_THAT(finished, ElementsAre(FadeType::InOut, FadeType::In));
}

TEST(CameraFade, AFadeWithoutLengthEndsAtOnceAndItsCallbackMayStartTheNext) {
  bool uncovered = false;
  QuarnCameraFade::FadeIn(
      0, [&](FadeType) { QuarnCameraFade::FadeOut(-1, [&](FadeType) { uncovered = true; }); });
  StepFrame();
  const Overlay covered = CollectOverlay();
  ASSERT_FALSE(covered.Vertices().empty());
  EXPECT_EQ(covered.Vertices()[0].color.a, 255);
  StepFrames(2);
  EXPECT_TRUE(uncovered);
  EXPECT_TRUE(CollectOverlay().Vertices().empty());
}

TEST(SceneLoader, ShowsTheLoadingSceneForOneFadeBeforeTheTarget) {
  for (const std::string name : {"a", "wait", "b"})
    DefineResource("scenes/" + name + ".yaml", "children: [{name: X}]");
  QuarnSceneLoader& loader = QuarnSceneLoader::instance();
  loader.LoadScene("a");
  StepSeconds(0.2f);
  EXPECT_EQ(CurrentSceneName(), "a");
  loader.LoadScene("wait", "b");
  StepSeconds(0.4f);
  EXPECT_EQ(CurrentSceneName(), "wait");
  EXPECT_EQ(loader.progress(), 0);
  EXPECT_TRUE(StepUntil([&] { return loader.progress() == 1; }, 1));
  EXPECT_EQ(CurrentSceneName(), "b");
  EXPECT_EQ(loader.preScene() + loader.lastScene(), "ab");
}

}  // namespace
}  // namespace tamber
