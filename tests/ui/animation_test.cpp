/*
 * Runs the interface animations in fixed steps and reads the object's place, size, tilt or opacity
 * from outside. A table drives the plain kinds through their intro and outro, and the tests after
 * it cover delays, shakes, cards, groups, failures, bars, spinners, text and sprites. The expected
 * numbers rest on a step of a sixtieth of a second, so a speed of 60 moves by 1 a step.
 */
#include "foundation/heard_log.h"
#include "support/scene_test.h"
#include "ui/animation/animated_widgets.h"
#include "ui/animation/slide_animations.h"
#include "ui/animation/sprite_animations.h"
#include "ui/animation/turn_animations.h"

namespace tamber {
namespace {

using namespace engine;
using testing::ElementsAre;
using Status = LTAnimation::AnimaStatus;

// Joins the component's text into an object with a white paint, which supplies the Picture that
// Alpha reads. The text goes in raw, so it may set other keys first, as the case with a position
// does. T is the named kind or a base of it.
template <class T = LTAnimation>
Ref<T> Animated(const std::string& component) {
  return Spawn("{paint: \"#ffffff\", " + component + "}")->Find<T>();
}

float Alpha(const SceneObject& object) { return object.Find<Picture>()->displayAlpha; }
float Size(const SceneObject& object) { return object.LocalScale().x; }
float X(const SceneObject& object) { return object.LocalPosition().x; }
float Y(const SceneObject& object) { return object.LocalPosition().y; }
// Read as a signed turn from upright, so 353 degrees gives -7 and the two directions can be told
// apart.
float Tilt(const SceneObject& object) { return DeltaAngle(0, object.LocalEuler().z); }

TEST(UiAnimation, EachKindIsRightAtItsStartOnItsWayAndAtTheEndOfEachDirection) {
  // After n steps of t seconds a timed kind has covered v n t + a t² n (n + 1) / 2. An outro runs back to
  // the start, except where a kind says otherwise; none means that it never ends by itself.
  const std::optional<float> never;
  // For a timed kind, accelerate 360 over 10 steps gives 360 / 3600 * 55 = 5.5. The kinds that are
  // not timed raise their speed by its own share before each step: startSpeed 4 with accelerate
  // 0.5 makes 6 + 9 = 15, and 0.1 with 1 makes 0.2 + 0.4 = 0.6.
  const struct {
    std::string component;
    float (*read)(const SceneObject&);
    float start;
    int steps;
    // The pop-up's size and height share one progress: -350 + 0.356 * 350 is about -225.4.
    // LTRotateRevertAnima turns 3 degrees a step, is cut to 20 at the seventh and comes back over
    // 17 to 14 at the ninth. LTRoundAnima has made half a turn after 90 steps, so X is minus its
    // radius, then 250.
    float middle, end;
    std::optional<float> outroEnd;
  } cases[] = {
      {"LTAlphaAnima: {endAlpha: 1, startSpeed: 1}", Alpha, 0, 30, 0.5f, 1, 0},
      {"LTFlickerAnima: {endAlpha: 1, startSpeed: 6, startAtIntro: true}", Alpha, 0, 5, 0.5f, 0, never},
      {"LTPopUpAnimation: {}", Size, 0, 12, 0.356f, 1, 0},
      {"LTPopUpAnimation: {}", Y, -350, 12, -225.39f, 0, -350},
      // An outro sets nothing up, so it finds itself past its way at once.
      {"LTStarAnima: {startScale: 3, startSpeed: 1.732}", Size, 3, 60, 2, 1, 1},
      {"LTScaleAnima: {endScale: [1, 0, 0], startSpeed: 0.1, accelerate: 1}", Size, 0, 2, 0.6f, 1, 0},
      // The outro swells to 1.2 and dips to 0.95 before it shrinks away.
      {"LTScaleBoundAnima: {endScale: [1, 0, 0]}", Size, 0, 2, 0.462f, 1.1f, 0},
      // An older panel may turn the intro's bounce off, but the intro bounces all the same.
      {"LTScaleBoundAnima: {endScale: [1, 0, 0], boundInIntro: false}", Size, 0, 2, 0.462f, 1.1f, 0},
      {"LTSlideAnima: {endPos: [100, 0, 0], startSpeed: 4, accelerate: 0.5}", X, 0, 2, 15, 100, 0},
      {"LTSlideAnima2: {endPos: [100, 0, 0], accelerate: 360}", X, 0, 10, 5.5f, 100, 0},
      {"position: [0, 7, 0], LTSlideAnima2: {endPos: [9, 50, 0], startSpeed: 9, horizon: true}", Y, 7, 10, 7,
       7, 7},
      {"LTSlideBoundAnima: {endPos: [10, 0, 0], startSpeed: 590, accelerate: 600, boundIntro: true}", X, 0, 3,
       6.5f, 10, 0},
      {"LTSlideScaleAnima: {endPos: [60, 0, 0], startSpeed: 60, endScale: 5}", Size, 1, 31, 2, 5, 1},
      // Both directions grow half way and shrink back to where they began.
      {"LTSlideScaleAnima: {endPos: [60, 0, 0], startSpeed: 60, endScale: 5, revertProgress: 0.5}", Size, 1,
       31, 3, 1, 5},
      {"LTSlideScaleRotAnima: {endPos: [60, 0, 0], startSpeed: 60, rotaTotal: 80, rotaDiect: [0, 0, 1]}",
       Tilt, 0, 31, 20, 0, 0},
      // The outro turns the other way and is set to the full angle at its end.
      {"LTRotateAnima: {rotateAngle: 90, startSpeed: 60}", Tilt, 0, 30, 30, 90, 90},
      {"LTRotateRevertAnima: {startSpeed: 180, accelerate: 0}", Tilt, 0, 9, 14, -22, never},
      // The outro's radius shrinks from the least one, so it keeps that.
      {"LTRoundAnima: {rotateSpeed: 120}", X, 100, 90, -250, 300, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.component);
    const auto animation = Animated(c.component);
    animation->startIntro();
    EXPECT_NEAR(c.read(animation->Object()), c.start, 0.02);
    StepFrames(c.steps);
    EXPECT_NEAR(c.read(animation->Object()), c.middle, 0.02);
    // A finished animation disables itself, which serves as the signal here; the limit keeps one
    // that does not end from hanging the test.
    EXPECT_TRUE(StepUntil([&] { return !animation->IsEnabled(); }, 10));
    EXPECT_NEAR(c.read(animation->Object()), c.end, 0.02);
    if (!c.outroEnd) continue;
    // Starts on the same object where the intro left it, so a disabled animation has to come back
    // to life.
    animation->startOutro();
    EXPECT_TRUE(StepUntil([&] { return !animation->IsEnabled(); }, 10));
    EXPECT_EQ(animation->mStatus, Status::HIDE);
    EXPECT_NEAR(c.read(animation->Object()), *c.outroEnd, 0.02);
  }
}

TEST(UiAnimation, WaitsShowsHoldsAndHidesByItself) {
  // The wait lasts 0.5 s, the way of 60 at speed 120 another 0.5, the hold 2 and the way back 0.5.
  // So 0.45 s still finds it at 5, 2.85 s lies between the intro's end at 1 and the outro's start
  // at 3, and 3.85 s lies past the end at 3.5.
  const auto slide = Animated(
      "LTSlideAnima2: {startPos: [5, 0, 0], endPos: [65, 0, 0], startSpeed: 120, startOnEnable: true, "
      "timeToShow: 0.5,"
      " timerToEnd: 2, hideAfterFinish: true}");
  std::vector<std::string> events;
  slide->callback += [&](LTAnimation&, bool intro, bool end) {
    events.push_back(fmt::format("{} {}", intro ? "in" : "out", end ? "end" : "start"));
  };
  slide->onTimeReach += [&](LTAnimation&, bool show) { events.push_back(show ? "delay" : "hold"); };
  StepSeconds(0.45f);
  EXPECT_EQ(X(slide->Object()), 5);
  StepSeconds(2.4f);
  EXPECT_EQ(slide->mStatus, Status::SHOW);
  StepSeconds(1);
  // The hold is reported ahead of the intro's end, and there is no "in start": the delay's report
  // is the only mark of this intro's beginning.
  EXPECT_THAT(events, ElementsAre("delay", "hold", "in end", "out start", "out end"));
  EXPECT_EQ(X(slide->Object()), 5);
  EXPECT_FALSE(slide->Object().IsActiveSelf());
}

TEST(UiAnimation, AShakeRestsUprightAndEndsOnRequest) {
  const auto shake =
      Animated("LTShakeAnima: {startSpeed: 180, direction: [0, 0, 1], timeBetween: 1, angleAfterOutro: 5}");
  shake->startIntro();
  // Seven steps of 3 degrees would make 21, but the swing is held at 20.
  StepFrames(7);
  EXPECT_NEAR(Tilt(shake->Object()), 20, 0.01);
  StepFrames(50);
  EXPECT_EQ(Tilt(shake->Object()), 0);
  // This outro needs no step: the tilt jumps to angleAfterOutro at once, and the status is SHOW,
  // not HIDE as after the outros in the table.
  shake->startOutro();
  EXPECT_NEAR(Tilt(shake->Object()), 5, 0.01);
  EXPECT_EQ(shake->mStatus, Status::SHOW);
}

TEST(UiAnimation, ACardStandsExactlyHalfWayOnce) {
  const auto card = Animated<CardAnima>("CardAnima: {rotateAngle: 170, startSpeed: 420}");
  std::vector<int> events;
  // The listener is told 1 at the half way mark and 2 at the end, in both directions.
  card->SetHalfEvent([&](int times) { events.push_back(times); });
  card->startIntro();
  StepUntil([&] { return !events.empty(); });
  // At 7 degrees a step twelve make 84 and the thirteenth would make 91, so the card is set to 85,
  // half of 170, for that step.
  EXPECT_NEAR(Tilt(card->Object()), 85, 0.01);
  StepSeconds(1);
  EXPECT_THAT(events, ElementsAre(1, 2));
  EXPECT_EQ(card->mStatus, Status::SHOW);
  EXPECT_NEAR(Tilt(card->Object()), 170, 0.01);

  // The back goes the other way, and its half way stands on the same side as the face's.
  events.clear();
  // The outro counts from 0 and not from the 170 where the card stood, so its first step shows -7.
  card->startOutro();
  StepFrames(1);
  EXPECT_NEAR(Tilt(card->Object()), -7, 0.01);
  StepSeconds(1);
  EXPECT_THAT(events, ElementsAre(1, 2));
  EXPECT_EQ(card->mStatus, Status::HIDE);

  // A step that passes both marks tells of the end first, then stands half way and goes on from there.
  const auto quick = Animated<CardAnima>("CardAnima: {rotateAngle: 10, startSpeed: 1200}");
  events.clear();
  quick->SetHalfEvent([&](int times) { events.push_back(times); });
  quick->startIntro();
  // A step of 20 degrees passes both 5 and 10. The first one reports 2 and then 1 and leaves the
  // card at 5, the second reports 2 again, so a listener may hear of the end twice.
  StepFrames(1);
  EXPECT_NEAR(Tilt(quick->Object()), 5, 0.01);
  StepFrames(1);
  EXPECT_THAT(events, ElementsAre(2, 1, 2));
  EXPECT_EQ(quick->mStatus, Status::SHOW);
}

TEST(UiAnimation, StartsOnlyWhenItsLastDirectionHasBeenReported) {
  const auto slide = Animated(
      "LTSlideAnima2: {endPos: [60, 0, 0], startSpeed: 60, startOnEnable: true, removeAnimaAfterFinished: "
      "true}");
  // Kept apart because removeAnimaAfterFinished takes the component away, after which slide is
  // empty and no longer leads to the object.
  const Ref<SceneObject> object = slide->Object();
  // Thirty steps of 1 make 30, and one more after the object is back makes 31; a fresh start would
  // read 1.
  StepSeconds(0.5f);
  slide->Object().SetActive(false);
  slide->Object().SetActive(true);
  StepFrames(1);
  EXPECT_NEAR(X(slide->Object()), 31, 0.01);  // it went on, and did not start again
  StepSeconds(1);
  EXPECT_FALSE(slide);
  EXPECT_EQ(X(*object), 60);

  // A direction that a listener starts at the report of an end runs.
  const auto back = Animated("LTSlideAnima2: {endPos: [60, 0, 0], startSpeed: 120}");
  // Runs inside the step that ends the intro, so the rest of that step must not undo the outro
  // started here. Each way takes half a second, well within the limit below.
  back->callback += [](LTAnimation& animation, bool intro, bool end) {
    if (intro && end) animation.startOutro();
  };
  back->startIntro();
  EXPECT_TRUE(StepUntil([&] { return back->mStatus == Status::HIDE; }, 2));
  EXPECT_EQ(X(back->Object()), 0);

  const auto hidden = Animated("LTRotateAnima: {rotateAngle: 10, startSpeed: 100}");
  hidden->Object().SetActive(false);
  // An outro leaves an inactive object inactive, while an intro switches it on.
  hidden->startOutro();
  EXPECT_FALSE(hidden->Object().IsActiveSelf());
  hidden->startIntro();
  EXPECT_TRUE(hidden->Object().IsActiveSelf());
}

// Its end hook throws, so that a step fails from within the slide's own update.
struct StumblingSlide : LTSlideAnima2 {
  void onAnimationEnd() override { throw std::runtime_error("no footing"); }
};

TEST(UiAnimation, AFailedSlideStepIsWarnedOfUnderItsTargetsNameAndTheSlideGoesOn) {
  const HeardLog log;
  const Ref<SceneObject> card = SceneObject::Create("Card");
  StumblingSlide& slide = *SceneObject::Create("Mover")->Add<StumblingSlide>();
  slide.endPos = {10, 0, 0};
  // That is 16.7 a step, more than the way of 10, so the first step already reaches the end and
  // the hook.
  slide.startSpeed = 1000;
  slide.bindTarget(card);
  slide.startIntro();
  StepFrames(2);
  // The line bears the name of the bound target, not of Mover, which carries the component. The
  // failure stays a log line and does not raise the fault count, and the card still arrives.
  EXPECT_THAT(log.lines, testing::Contains("Card__onUpdate Error : no footing"));
  EXPECT_EQ(card->LocalPosition(), (Vector3{10, 0, 0}));
  EXPECT_EQ(FaultCount(), 0);
}

TEST(UiAnimation, AGroupIsShownOnceItsSlowestMemberIs) {
  // A is done in 0.1 s and B in 1 s, so at 0.5 s one member is shown and the group is still in its
  // intro, and at 1.5 s both are. startBaseOnGroup holds A back although it has startOnEnable.
  const auto group = Spawn(R"(
LTAnimaGroup: {animations: [A, B], startBaseOnGroup: true}
children:
  - {name: A, LTRotateAnima: {rotateAngle: 10, startSpeed: 100, startOnEnable: true}}
  - {name: B, LTRotateAnima: {rotateAngle: 100, startSpeed: 100}})")
                         ->Find<LTAnimaGroup>();
  EXPECT_EQ(group->animations[0]->mStatus, Status::HIDE);
  int shown = 0;
  group->onGroupEvent += [&](LTAnimation&, bool, int, int, int show, int) { shown = show; };
  group->startIntro();
  StepSeconds(0.5f);
  EXPECT_EQ(std::pair(shown, group->mStatus), std::pair(1, Status::INTRO));
  StepSeconds(1);
  EXPECT_EQ(std::pair(shown, group->mStatus), std::pair(2, Status::SHOW));
}

TEST(AnimatedWidgets, ABarFillsByTimeAndEmptiesBySteps) {
  const auto bar = Animated<LTPbBarSprite>("LTPbBarSprite: {progress: .}");
  std::vector<bool> ends;
  bar->onEnd += [&](bool show) { ends.push_back(show); };
  // Takes the time, the start and the end, so one of the two seconds fills half.
  bar->showByTime(2, 0, 1);
  StepSeconds(1);
  EXPECT_NEAR(bar->progress->fill, 0.5, 0.01);
  StepSeconds(1.1f);
  // Each step takes 0.1 off the present 1: two leave 0.8, and twelve would pass 0.35, where the
  // bar stops exactly.
  bar->hideByDelta(0.1f, 0, 0.35f);
  StepFrames(2);
  EXPECT_NEAR(bar->progress->fill, 0.8, 0.001);
  StepFrames(10);
  EXPECT_EQ(bar->progress->fill, 0.35f);
  // A start of 0 on the way down goes on from where the bar stands, and empties it evenly from there.
  bar->hideByTime(1, 0, 0.15f);
  EXPECT_EQ(bar->progress->fill, 0.35f);
  StepSeconds(0.5f);
  EXPECT_NEAR(bar->progress->fill, 0.25, 0.01);
  StepSeconds(0.6f);
  EXPECT_EQ(bar->progress->fill, 0.15f);
  EXPECT_THAT(ends, ElementsAre(true, false, false));
}

TEST(AnimatedWidgets, ASpinnerStopsOnTheOrderedAngleAfterAWholeTurn) {
  const auto spinner = Animated<LTRotateGUI>("LTRotateGUI: {}");
  // Returns the whole way, 360 + 90 = 450. At 200 degrees a second that takes 2.25 s, so the
  // spinner still turns at 2.2 s and has come to rest at 3.2.
  EXPECT_EQ(spinner->RotateToAtLeastRound(90, 200), 450);
  StepSeconds(2.2f);
  EXPECT_NE(spinner->Speed, 0);
  StepSeconds(1);
  EXPECT_NEAR(Tilt(spinner->Object()), 90, 0.01);
}

TEST(AnimatedWidgets, TextSlidesItsDistanceInTheGivenTime) {
  // Way and time are given, so the acceleration follows from them: 100 = 50 + a / 2 makes it 100.
  // Half a second then covers 25 + 12.5 = 37.5, and the opacity has come the same share of its
  // way.
  const auto text = Animated<LTTextSlideIn>(
      "LTTextSlideIn: {endPos: [100, 0, 0], timeCount: 1, startSpeed: 50, mSlideMode: DISTANCE}");
  EXPECT_FALSE(text->IsEnabled());
  text->startIntro();
  StepFrames(30);
  EXPECT_NEAR(X(text->Object()), 37.5, 0.01);
  EXPECT_NEAR(Alpha(text->Object()), 0.375, 0.01);
  // Makes 61 steps, one more than the given second has, so rounding cannot leave the text just
  // short of its end.
  StepFrames(31);
  EXPECT_EQ(text->mStatus, LTTextSlideIn::STATUS::Show);
  text->startOutro();
  StepFrames(61);
  EXPECT_EQ(X(text->Object()), 0);
}

TEST(SpriteAnimations, StepThroughTheirFrames) {
  const auto shown = [](const Component& animation) {
    return animation.Object().Find<Picture>()->sprite->name;
  };
  const auto once = Animated<ImageSpriteAnimation>("ImageSpriteAnimation: {m_loop: false}");
  const auto listed =
      Animated<SpriteAnimation>("SpriteAnimation: {SpriteFrames: [finger1, finger2, finger3], Loop: true}");
  listed->PlayReverse();
  StepSeconds(0.25f);
  EXPECT_EQ(shown(*once), "finger2");
  EXPECT_EQ(shown(*listed), "finger3");
  // Turned off in the middle of play, this still takes hold: the backward run stops on the first
  // frame of the list.
  listed->Loop = false;
  StepSeconds(2);
  EXPECT_EQ(shown(*once), "finger1");
  EXPECT_EQ(shown(*listed), "finger1");
  EXPECT_FALSE(listed->IsPlaying);
}

}  // namespace
}  // namespace tamber
