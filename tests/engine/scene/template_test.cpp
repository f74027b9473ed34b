/*
 * Builds objects from short YAML texts and checks what comes out: bound fields, copied trees,
 * overridden bases, generated children and errors. Mood, Link and Lamp give the texts something to
 * fill, and kPost is a post whose lamp refers into its own tree; two tests derive objects from it.
 * Text goes in through DefineTemplate, DefineResource or Spawn, and the objects are read back with
 * Find and its kin. TakeFaults clears the count it gives, so its place among the calls matters.
 */
#include "engine/io/document.h"
#include "engine/io/resources.h"
#include "engine/math/color.h"
#include "engine/scene/registry.h"
#include "support/scene_test.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Mood { Calm, 生气 };
ENGINE_ENUM(Mood, Calm, 生气)

struct Link {
  // The order counts: a link written as a list fills the fields as they are added, so [Bulb, 2]
  // sets target to Bulb and weight to 2, and [Bulb] leaves weight at 1.
  static void Describe(Fields<Link>& fields) {
    fields.Add("target", &Link::target);
    fields.Add("weight", &Link::weight);
  }

  Ref<SceneObject> target;
  float weight = 1;
};

class Lamp : public Component {
 public:
  static void Describe(Fields<Lamp>& fields) {
    fields.Add("tint", &Lamp::tint);
    fields.Add("mood", &Lamp::mood);
    fields.Add("next", &Lamp::next);
    fields.Add("links", &Lamp::links);
    fields.Add("shared", &Lamp::shared);
  }

  Color tint;
  Mood mood = Mood::Calm;
  Ref<Lamp> next;
  std::vector<Link> links;
  // Held by pointer, so a copied Lamp needs a Link of its own; sharing one would leave the copy's
  // target inside the original's tree.
  std::shared_ptr<Link> shared;
};
ENGINE_COMPONENT(Lamp)

constexpr std::string_view kPost = R"(
params: {tint: "#ff0000"}
Lamp: {tint: $tint, mood: 生气, next: Bulb, links: [[Bulb, 2], {target: .}], shared: [Bulb]}
children: [{name: Arm, children: [{name: Bulb, Lamp: }]}]
)";

TEST(Template, ALargeSceneIsBuiltAcrossFramesWithWhatItNames) {
  std::string scene = "children:\n";
  for (int i = 0; i < 100; ++i) {
    DefineResource(fmt::format("parts/p{}.yaml", i),
                   fmt::format("{{children: [{{name: inner{}}}, {{name: a}}, {{name: b}}]}}", i));
    scene += fmt::format("  - {{name: p{}, extends: parts/p{}}}\n", i, i);
  }
  DefineResource("parts/lamp.yaml", "Lamp: {links: [{target: \"@parts/p7\"}]}");
  scene += "  - {name: lamp, extends: parts/lamp}\n";
  DefineResource("scenes/large.yaml", scene);
  SetSceneList({"first", "large"});

  const auto load = LoadScene(1);
  int frames = 0;
  for (; !load->done && frames < 100; ++frames) StepFrame();
  EXPECT_GT(frames, 3);
  ASSERT_TRUE(load->done);
  EXPECT_TRUE(FindObject("p99/inner99"));
  // The @ names the template itself, not the child p7 that the scene built from it.
  EXPECT_EQ(FindObject("lamp")->Find<Lamp>()->links.at(0).target, FindTemplate("parts/p7"));
}

TEST(Templates, ACopysInnerReferencesPointIntoTheCopyAndOuterOnesStay) {
  const auto original = Instantiate(DefineTemplate("street/post", kPost));
  const auto outsider = SceneObject::Create("outsider");
  // This link was written as a dot, the object itself. Now it leads out of the tree, so a copy has
  // no counterpart of its own to put there.
  original->Find<Lamp>()->links[1].target = outsider;

  const auto copy = Instantiate(original);
  const auto lamp = copy->Find<Lamp>();
  const auto bulb = copy->FindChild("Arm/Bulb");
  EXPECT_EQ(copy->name, "post(Clone)(Clone)");
  EXPECT_EQ(lamp->mood, Mood::生气);
  EXPECT_TRUE(lamp->next == bulb->Find<Lamp>());
  EXPECT_TRUE(lamp->links[0].target == bulb && lamp->shared->target == bulb);
  EXPECT_TRUE(lamp->links[1].target == outsider);
  EXPECT_TRUE(original->Find<Lamp>()->shared->target == original->FindDescendant("Bulb"));
}

TEST(Templates, ExtendingChangesTheCopyAndNotTheBase) {
  const auto base = DefineTemplate("street/post", kPost);
  const auto object = Spawn(R"(
extends: street/post
with: {tint: "#00ff00"}
layer: Item
Lamp: {mood: Calm}
Lamp#2: {next: "@street/post"}
edit: {Bulb: {position: [0, 3, 0], without: [Lamp]}}
)");
  const auto lamps = object->FindAllInChildren<Lamp>();
  // The post's own Lamp and the added Lamp#2; the edit takes the Bulb's away, or there would be
  // three.
  ASSERT_EQ(lamps.size(), 2u);
  EXPECT_TRUE(lamps[0]->tint == Color::kGreen && lamps[0]->mood == Mood::Calm && lamps[0]->links.size() == 2);
  EXPECT_TRUE(lamps[1]->next == base->Find<Lamp>());
  EXPECT_EQ(object->FindDescendant("Bulb")->layer, Layer::Item);
  EXPECT_EQ(object->FindDescendant("Bulb")->Position().y, 3);
  EXPECT_TRUE(base->IsTemplate() && base->Find<Lamp>()->tint == Color::kRed);
}

TEST(Templates, RepeatEachAndScatterLayOutChildren) {
  DefineResource("street/plants.yaml", "templates: {fern: {}, rock: {}}");
  const auto object = Spawn(R"(
children:
  - {name: "Row${i}", position: [1, 0, 0], repeat: {count: 3, step: [0, 0, 20], first: 1}}
  - {name: $n, each: [{n: Left}, {n: Right}]}
  - name: Verge
    children: [{extends: [street/fern, street/rock], scatter: {count: 10, from: [30, 0, 0], to: [60, 0, 100], mirror: true}}]
)");
  // The numbers start at 1 but the steps at zero: Row1 is at z 0, Row2 at 20 and Row3 at 40.
  EXPECT_EQ(object->FindChild("Row3")->Position(), (Vector3{1, 0, 40}));
  EXPECT_TRUE(object->FindChild("Right"));
  const auto verge = object->FindChild("Verge");
  // Ten are scattered and mirror doubles them, with x in 30 to 60 or -60 to -30, which is 45 give
  // or take 15 once the sign is dropped.
  ASSERT_EQ(verge->ChildCount(), 20);
  EXPECT_TRUE(verge->FindChild("fern") && verge->FindChild("rock"));
  for (const auto& plant : verge->Children()) EXPECT_NEAR(std::abs(plant->Position().x), 45, 15);
}

TEST(Templates, MistakesNameFileLineAndFieldAndLeaveNothingBehind) {
  // Each text is defined under the name bad, which is why the messages start with it and why
  // extending bad makes a template contain itself.
  const std::pair<const char*, const char*> cases[] = {
      {"name: a\nLamp: {tnit: 1}", "bad:2: tnit: Lamp has no such field"},
      {"Lamp:\n  mood: Sad", "bad:2: mood: \"Sad\" is not a Mood"},
      {"Lamp: {next: Nobody}", "bad:1: next: nothing is named \"Nobody\""},
      {"children:\n  - {Lump: {}}", "bad:2: Lump: not a known key"},
      {"position: [1, 2, x]", "bad:1: position"},
      {"extends: bad", "contains itself"},
      {"children: [{extends: gone}]", "there is no template \"gone\""},
      {"a: [1, 2\nb: 3", "bad:2"},
      {"children: &loop [{children: *loop}]", "nested too deeply"},
  };
  for (const auto& test : cases) {
    EXPECT_THAT([&] { DefineTemplate("bad", test.first); },
                ThrowsMessage<ContentError>(HasSubstr(test.second)));
  }
  // A text that fails halfway must release the objects it had begun.
  EXPECT_EQ(LiveObjectCount(), 0);
}

TEST(Templates, OneBuiltAheadIsFoundBuiltAndItsMistakeToldOnceWhenUsed) {
  DefineResource("street/good.yaml", "children: [{name: a}, {name: b}]");
  DefineResource("street/bad.yaml", "{children: [unclosed");
  BuildTemplateAhead("street/good");
  BuildTemplateAhead("street/bad");
  BuildTemplateAhead("street/none");
  EXPECT_EQ(TakeFaults(), 0);
  // Counted after building ahead, so an equal count after the lookup shows that the built template
  // was reused.
  const int objects = LiveObjectCount();
  ASSERT_TRUE(FindTemplate("street/good"));
  EXPECT_EQ(LiveObjectCount(), objects) << "built again";
  EXPECT_FALSE(FindTemplate("street/bad"));
  EXPECT_EQ(TakeFaults(), 1);
}

TEST(Templates, AMissingOneIsAFaultOnlyWhenItIsRequired) {
  EXPECT_FALSE(FindTemplate("street/none"));
  EXPECT_EQ(TakeFaults(), 0);
  EXPECT_FALSE(LoadTemplate("street/none"));
  EXPECT_EQ(TakeFaults(), 1);
}

}  // namespace
}  // namespace engine
