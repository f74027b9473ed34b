/*
 * Writes small YAML sources, bakes them through BakeFixture and checks the files or errors that
 * come out. Model is the usual route: it authors a single family file, expects a bake without
 * errors and returns the output as a Glb. Tests that need imports or shared clips author those
 * files first, since Model bakes at once. Expected numbers are mostly worked out from geometry,
 * and authored x appears with its sign changed in the baked file.
 */
#include "bake/models/models.h"

#include <fmt/core.h>

#include <numbers>

#include "bake/bake_fixture.h"
#include "bake/images/image.h"
#include "bake/models/glb.h"

namespace tamber::bake {
namespace {

using glm::vec3;
using glm::vec4;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr float kPi = std::numbers::pi_v<float>;

// The distance covers all components of the type, including w of a vec4, while the message shows
// x, y and z.
MATCHER_P(IsNear, expected, fmt::format("({}, {}, {})", expected.x, expected.y, expected.z)) {
  *result_listener << fmt::format("({}, {}, {})", arg.x, arg.y, arg.z);
  return glm::distance(arg, expected) < 0.01f;
}

// Points along the winding's outward side, with a length of twice the triangle's area. Volume and
// RedArea divide that factor out.
vec3 Facing(const Glb::Face& f) {
  return glm::cross(f[1].position - f[0].position, f[2].position - f[0].position);
}

/// Right only for closed surfaces that are wound outwards.
float Volume(const std::vector<Glb::Face>& faces, vec3 from) {
  float volume = 0;
  // Each term is the signed volume of the tetrahedron between `from` and a face. On a closed
  // surface the parts outside cancel, so the sum does not depend on `from`.
  for (const Glb::Face& face : faces) volume += glm::dot(face[0].position - from, Facing(face)) / 6;
  return volume;
}

float RedArea(const std::vector<Glb::Face>& faces) {
  float area = 0;
  for (const Glb::Face& face : faces) {
    // Area is counted by whole faces, so a face that blends two colours would have no clear side
    // to belong to.
    EXPECT_TRUE(face[0].colour == face[1].colour && face[1].colour == face[2].colour) << "a blurred border";
    // The comparison is exact: a red that is even slightly darkened drops out of the sum.
    if (face[0].colour == vec4(1, 0, 0, 1)) area += glm::length(Facing(face)) / 2;
  }
  return area;
}

// The node must carry a translation, as tinygltf leaves the array empty when the file gives none.
vec3 Translation(const tinygltf::Node& node) {
  return {node.translation[0], node.translation[1], node.translation[2]};
}

class Models : public BakeFixture {
 protected:
  Report BakeModels() { return Bake({{.folder = "models", .plan = PlanModels}}, settings); }

  /// `definition` is the model's map; `rest` any further top-level YAML.
  Glb Model(const std::string& definition, const std::string& rest = "") {
    // The output is named after the key in the map and not after the YAML file, hence toy.glb from
    // family.yaml.
    Author("models/toys/family.yaml", "models: {toy: " + definition + "}\n" + rest);
    EXPECT_THAT(BakeModels().errors, IsEmpty());
    return Glb(Baked("models/toys/toy.glb"));
  }
};

TEST_F(Models, EveryShapeIsClosedFacesOutwardsAndHasItsVolume) {
  // Box sizes are whole edges and ball sizes are radii: box 1 2 3 holds 6, ball 1 2 3 holds 4/3 *
  // pi * 6 = 8 pi. The tapered box is a frustum 3 high with ends of 4 and 1, so 3/3 * (4 + 1 + 2)
  // = 7. The blend is two unit balls one apart: 8/3 pi less a shared lens of 5/12 pi is 2.25 pi.
  const std::pair<const char*, float> cases[] = {
      {"ball: 1 2 3", 8 * kPi},
      {"box: 1 2 3", 6},
      {"box: 2, round: 1", 4 * kPi / 3},
      {"box: 2 3 2, taper: .5", 7},
      {"cyl: 1 3 0", kPi},
      {"torus: 2 .5", kPi * kPi},
      {"lathe: [1 2, 1 0]", 2 * kPi},
      {"tube: [0 0 0 1, 3 4 0]", 5 * kPi + 4 * kPi / 3},
      {"tube: [0 0 0 1, 0 0 4], caps: false", 4 * kPi},
      {"poly: [0 0, 0 2, 1 2, 1 1, 2 1, 2 0], depth: 2", 6},
      {"line: [0 0 1, 4 0], depth: 1", 8 + kPi},
      {"box: 1, at: 5 0 0, scale: 1 2 3, rot: 10 20 30, mirror: xz", 24},
      {"box: 2, cut: {cyl: .5 9}", 8 - kPi / 2},
      {"blend: .01, shapes: [{ball: 1}, {ball: 1, at: 0 1 0}]", 2.25f * kPi},
  };
  for (const auto& [shape, volume] : cases) {
    SCOPED_TRACE(shape);
    const auto faces = Model(fmt::format("{{tris: 2500, shapes: [{{{}}}]}}", shape)).Faces();
    EXPECT_NEAR(Volume(faces, vec3(0)), volume, volume * 0.03f);
    // A missing face whose plane passes through the first point would add nothing there. Seen from
    // a second point, such a gap changes the sum.
    EXPECT_NEAR(Volume(faces, vec3(20, 30, 10)), volume, volume * 0.03f);
    float againstNormals = 0;
    for (const Glb::Face& face : faces)
      againstNormals += std::max(-glm::dot(Facing(face), face[0].normal), 0.0f);
    // Only faces whose first normal opposes their winding add to the sum, so good faces cannot
    // offset bad ones.
    EXPECT_LT(againstNormals, 0.01f);
  }
}

TEST_F(Models, UsesMostOfItsBudgetAndNeverMore) {
  for (const size_t budget : {150, 600}) {
    const char* shapes = "[{ball: 2}, {blend: 1, at: 0 4 0, shapes: [{ball: 1}, {ball: 1, at: 1 0 0}]}]";
    const size_t count = Model(fmt::format("{{tris: {}, shapes: {}}}", budget, shapes)).Faces().size();
    EXPECT_LE(count, budget);
    // Integer arithmetic: a budget of 150 asks for more than 112 triangles, 600 for more than 450.
    EXPECT_GT(count, budget * 3 / 4);
  }
}

TEST_F(Models, ColourBordersAreCrispAtALowBudget) {
  // The first box has its faces at 5, and each area is what fits on one of them. A radius of 2
  // gives 4 pi, and a star of 4 points with radii 3 and 1 gives 4 * 3 * 1 * sin 45. The rect is 40
  // long but the face only 10, so 4 * 10 = 40 remains, and the box behind must receive none.
  const std::pair<const char*, float> cases[] = {
      {"{box: 10, paint: {ball: 2, at: 1 1 5, c: ff0000}}", 4 * kPi},
      {"{box: 10}, {oval: 2, at: 1 1 7, c: ff0000}", 4 * kPi},
      {"{box: 10}, {star: 4 3 1, at: 5 0 0, rot: 0 90 0, c: ff0000}", 12 * std::sqrt(0.5f)},
      {"{box: 10}, {box: 10, at: 0 0 -40}, {rect: 4 40, at: 0 0 5, c: ff0000}", 40},
  };
  for (const auto& [shapes, area] : cases) {
    SCOPED_TRACE(shapes);
    EXPECT_NEAR(RedArea(Model(fmt::format("{{tris: 120, ao: 0, shapes: [{}]}}", shapes)).Faces()), area,
                area * 0.06f);
  }
}

TEST_F(Models, HiddenShapesGoUnlessTheyCanComeIntoSight) {
  // A box has 12 triangles. The inner one is dropped within a solid shell, but stays, making 24,
  // when the shell is translucent or hangs on a bone.
  EXPECT_EQ(Model("{shapes: [{box: 9}, {box: 1}]}").Faces().size(), 12u);
  EXPECT_EQ(Model("{shapes: [{box: 9, alpha: .5}, {box: 1}]}").Faces().size(), 24u);
  EXPECT_EQ(Model("{bones: {lid: 0 0 0}, shapes: [{box: 9, bone: lid}, {box: 1}]}").Faces("skin").size(),
            24u);
}

TEST_F(Models, CrevicesAreDarkerThanOpenSurfaces) {
  for (const Glb::Face& face : Model("{shapes: [{ball: 2, at: 2 0 0, mirror: x}]}").Faces()) {
    // The mirrored balls of radius 2 are centred at x = 2 and x = -2 and touch at the origin, so
    // distance from there is distance from the crevice. Between 0.7 and 3 nothing is asked of the
    // colour.
    const float fromContact = glm::length(face[0].position);
    EXPECT_TRUE(fromContact > 0.7f || face[0].colour.g < 0.8f);
    EXPECT_TRUE(fromContact < 3 || face[0].colour.g == 1);
  }
}

TEST_F(Models, VariantsOverrideVariablesThroughPartsAndImports) {
  Author("models/kit.yaml", R"(
vars: {reach: 1, tint: 808080}
parts:
  peg: {vars: {up: 0}, shapes: [{node: peg$i, at: reach*(i+1) up 0, box: 1, c: tint}]}
  rack: {vars: {reach: 2}, shapes: [{use: peg, up: reach/2, repeat: 2}]}
)");
  const Glb glb = Model("{extends: rack, vars: {reach: 3}}", "import: kit");
  // The model's reach of 3 wins over rack's 2 and the kit's 1. For i = 1 that gives x = 3 * (1 +
  // 1) = 6 and up = 3/2.
  EXPECT_THAT(Translation(glb.NodeNamed("peg1")), IsNear(vec3(-6, 1.5f, 0)));
  EXPECT_NEAR(glb.Faces("peg1")[0][0].colour.r, 0.216f, 0.001f) << "glTF colours are linear";
  EXPECT_LT(glm::length(glb.Faces("peg1")[0][0].position), 1) << "a node's mesh lies around its pivot";

  Author("models/other.yaml", "models: {other: [{box: 1}]}");
  BakeModels();
  // Only the bytes of the imported kit change, so the toy must be baked again while the other
  // model, baked just before, counts as up to date.
  Author("models/kit.yaml", ReadBytes(settings.source / "models/kit.yaml") + "# edited");
  const Report report = BakeModels();
  EXPECT_EQ(report.baked, 1);
  EXPECT_EQ(report.upToDate, 1);
}

TEST_F(Models, AMirroredLimbFollowsTheBonesOfItsOwnSide) {
  const Glb glb = Model(R"({bones: {armR: 1 0 0, handR: armR 5 0 0},
                            shapes: [{tube: [1 0 0 .5, 5 0 0, 9 0 0], bone: armR handR, mirror: x}]})");
  for (const Glb::Face& face : glb.Faces("skin")) {
    const auto& [position, normal, colour, joints, weights] = face[0];
    EXPECT_NEAR(weights.x + weights.y + weights.z + weights.w, 1, 1e-5f);
    // The tube's middle point is where the hand bone begins, so vertices there belong half to each
    // bone.
    if (std::abs(position.x) == 5) {
      EXPECT_NEAR(weights.x, 0.5f, 0.01f);
    } else {
      // The authored limb lies at positive x and is baked at negative x: a vertex at -9 must name
      // handR, and its mirror image at 9 handL.
      EXPECT_EQ(glb.nodes[glb.skins[0].joints[static_cast<size_t>(joints.x)]].name,
                std::string(std::abs(position.x) > 5 ? "hand" : "arm") + (position.x < 0 ? "R" : "L"));
    }
  }
}

TEST_F(Models, SharedClipsKeepTheirOrderMirrorLoopAndResetOneAnother) {
  Author("clips/rig.yaml", R"(
bones: {legR: 1 2 0}
poses: {step: {legR: 0 90 0, legR.at: 1 0 0}}
clips:
  Walk: {length: .8, wrap: loop, keys: {0: step, .5: ~step}}
  Bob: {length: 2, waves: {root.at.y: 3}}
)");
  EXPECT_EQ(Model("{rig: rig, shapes: [{box: 1}]}").scenes[0].extras.Get("clips").Get(0).Get<std::string>(),
            "clips/rig");
  const Glb set(Baked("clips/rig.glb"));
  ASSERT_EQ(set.animations.size(), 2u);
  EXPECT_EQ(set.animations[0].name, "Walk");
  EXPECT_EQ(Glb::Wrap(set.animations[0]), "loop");
  EXPECT_EQ(Glb::Wrap(set.animations[1]), "once");
  EXPECT_FLOAT_EQ(set.Seconds(set.animations[0]), 0.8f);

  const float half = std::sqrt(0.5f);
  // A turn of 90 degrees has sin 45 = cos 45 = half in its quaternion. Its y changes sign along
  // with the x axis.
  EXPECT_THAT(set.Key(0, "legR", "rotation", 0), IsNear(vec4(0, -half, 0, half)));
  EXPECT_THAT(set.Key(0, "legL", "rotation", 0.5f), IsNear(vec4(0, half, 0, half)));
  EXPECT_THAT(set.Key(0, "legL", "translation", 0.5f), IsNear(vec4(2, 2, 0, 0)));
  // No key is written for the end of the loop, yet it closes on the first pose: rest 1 2 0 plus
  // the step's 1 0 0 is 2 2 0, with x negated.
  EXPECT_THAT(set.Key(0, "legR", "translation", 1), IsNear(vec4(-2, 2, 0, 0)));
  // A quarter of the way through, the wave is at its crest, so y is the full 3.
  EXPECT_THAT(set.Key(1, "root", "translation", 0.25f), IsNear(vec4(0, 3, 0, 0)));
  // Bob never mentions legR but still has a channel that holds it at rest, which undoes the turn
  // Walk leaves behind.
  EXPECT_THAT(set.Key(1, "legR", "rotation", 0.5f), IsNear(vec4(0, 0, 0, 1)));
}

TEST_F(Models, ACameraNodeLooksAtItsPoint) {
  const Glb glb =
      Model("{shapes: [{node: eye, at: 0 5 0}], clips: {Pan: {length: 1, base: {eye.look: 0 0 5}}}}");
  // From 0 5 0 to 0 0 5 the view drops by 45 degrees, a turn about x, and a quaternion holds half
  // the angle: pi / 8.
  EXPECT_THAT(glb.Key(0, "eye", "rotation", 0), IsNear(vec4(std::sin(kPi / 8), 0, 0, std::cos(kPi / 8))));
}

TEST_F(Models, APortraitShowsTheFrontUnmirroredOnAClearGround) {
  Model(
      "{portrait: {view: 0 0}, shapes: [{ball: 5, c: 0000ff}, {oval: 2, at: 2.5 0 5, c: ff0000, glow: "
      "true}]}");
  const Image image = Image::FromPng(Baked("portraits/toys/toy.png"));
  // The red decal is authored at positive x and must appear on the left, as on a figure facing the
  // viewer. A mirrored picture would show it at three quarters of the width.
  EXPECT_THAT(image.At(image.width / 4, image.height / 2), ElementsAre(255, 0, 0, 255));
  EXPECT_EQ(image.At(image.width * 3 / 4, image.height / 2)[0], 0);
  EXPECT_EQ(image.At(0, 0)[3], 0);
}

TEST_F(Models, ABadSourceNamesItsLineAndFieldAndStopsNoOtherModel) {
  const std::pair<const char*, const char*> cases[] = {
      {"[{bal: 1}]", "bal: unknown field"},
      {"[{ball: 0}]", "ball: sizes must be"},
      {"[{ball: 1/0}]", "ball: expected a number"},
      {"[{ball: 1, c: pink}]", "c: expected a colour"},
      {"[{ball: 1, bone: arm}]", "bone: there is no bone"},
      {"[{tube: [0 0 0 1, 0 0 0]}]", "tube: needs at least two"},
      {"[{lathe: [0 0, 0 1]}]", "bad: the shape has no volume"},
      {"[{oval: 1}]", "bad: the decal meets no surface"},
      {"[{use: bad}]", "bad: nested too deeply"},
      {"[{use: good, size: 2}]", "size: \"good\" has no such variable"},
      {"{extends: bad}", "extends: extends itself"},
      {"{vars: {a: a+1}, shapes: [{ball: a}]}", "a: \"a\" is defined by itself"},
      {"{tris: 5, shapes: [{box: 1}]}", "bad: needs at least 12 triangles"},
      {"{clips: {Run: {length: 1, keys: {0: {leg: 9}}}}}", "leg: there is no bone or node"},
      {"{clips: {Run: {length: 1, keys: {.5: {}, .2: {}}}}}", ".2: the times of keys rise"},
  };
  for (const auto& [definition, error] : cases) {
    // The bad model stands on the third line, hence a.yaml:3 in each expected error, and the good
    // one beside it must still be baked.
    Author("models/a.yaml", fmt::format("models:\n  good: [{{box: 1}}]\n  bad: {}\n", definition));
    EXPECT_THAT(BakeModels().errors, ElementsAre(HasSubstr(std::string("a.yaml:3: ") + error)));
    EXPECT_TRUE(IsBaked("models/good.glb"));
    EXPECT_FALSE(IsBaked("models/bad.glb"));
  }
  Author("models/a.yaml", "import: ../../secret");
  // The file does exist, one level above the source folder, so the error shows that imports cannot
  // reach out there and not that the name was wrong.
  Author("../secret.yaml", "vars: {}");
  EXPECT_THAT(BakeModels().errors, ElementsAre(HasSubstr("a.yaml:1: import: there is no")));
}

}  // namespace
}  // namespace tamber::bake
