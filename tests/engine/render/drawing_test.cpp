/*
 * Draws small scenes with a real offscreen display and checks the colours of chosen pixels, the
 * counts of draw calls and triangles, and the memory that pictures and meshes take. Most tests
 * spawn objects from template text, call Shoot to keep a capture in `picture`, then read it with
 * At for a point of the world or OnScreen for a point of the game's 720 by 1280 screen. What they
 * read is the last capture, so a change to the scene shows only after another Shoot. Capture waits
 * for whatever a picture still needs, while DrawFrame draws as a window does and may leave things
 * for later frames, so the tests of loading poll DrawFrame. The last tests push SDL events through
 * the display to check input, pausing, quitting and the switch to the whole screen.
 */
#include <SDL.h>
#include <fmt/core.h>

#include <malloc.h>

#include <chrono>
#include <cstdlib>

#include "engine/animation/clip_player.h"
#include "engine/input/input.h"
#include "engine/io/resources.h"
#include "engine/math/random.h"
#include "engine/render/aids.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/gl/resources.h"
#include "engine/render/movie.h"
#include "engine/render/overlay.h"
#include "engine/render/particles.h"
#include "engine/render/post_model.h"
#include "engine/render/texture.h"
#include "engine/scene/template_hooks.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"
#include "support/scene_test.h"

namespace engine {

// GoogleTest finds this by the namespace of Color32, so it has to stay in `engine` and outside the
// unnamed namespace. Alpha is not printed: two colours that differ in alpha alone fail a
// comparison with the same text on both sides.
void PrintTo(const Color32& c, std::ostream* stream) {
  *stream << fmt::format("({}, {}, {})", c.r, c.g, c.b);
}

namespace {

// Each channel may be off by 6, which absorbs the rounding of blending and filtering: 127 or 134
// passes for 0x80 and 135 does not. Alpha is not compared. Use EXPECT_EQ where the exact colour
// matters.
MATCHER_P(Shows, rgb, fmt::format("is about #{:06x}", rgb)) {
  const Color32 expected = Color32::From(Color::Hex(rgb));
  return std::max(
             {std::abs(arg.r - expected.r), std::abs(arg.g - expected.g), std::abs(arg.b - expected.b)}) <= 6;
}

/// Screenshots of these tests go to the folder that TAMBER_SHOTS names, if any.
struct Drawing : testing::Test {
  // The picture is taken as the test ends, so whatever the test has destroyed or hidden by then is
  // not in it. The file carries the test's name without its suite.
  void TearDown() override {
    if (const char* folder = std::getenv("TAMBER_SHOTS")) {
      display.SaveScreenshot(
          fmt::format("{}/{}.png", folder, testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
  }
  // Replaces the last capture. A test that compares two moments has to keep its own pointer to the
  // first.
  void Shoot() { picture = display.Capture(); }
  // Takes game coordinates, 720 by 1280 with y going up from the bottom, and halves them because
  // the capture is 360 by 640. So (360, 1275) is the middle of the top edge, and two neighbouring
  // pixels lie 2 apart. The halving does not fit a capture of the whole screen.
  Color32 OnScreen(float x, float y) const { return picture->Pixel(ToInt(x / 2), ToInt(y / 2)); }
  // Reads the pixel that the point falls on, which shows whatever is nearest to the camera there
  // and not necessarily a thing at that point. The camera must stand as it did when the picture
  // was taken.
  Color32 At(Vector3 point) const {
    const Vector3 screen = camera.WorldToScreen(point);
    return OnScreen(screen.x, screen.y);
  }
  // Counts exact matches, alpha included, unlike Shows.
  int CountPixels(Color32 color) const { return std::ranges::count(picture->Pixels(), color); }

  // Wider than the game, so every test also goes through the letterbox.
  Display display{{.width = 500, .height = 640, .offscreen = true}};
  // Declared after `display`, so the window is there before the scene gets its camera. This is a
  // reference into a spawned object, so a test must not destroy that object. The black backdrop is
  // what the tests count as nothing drawn.
  Camera& camera = *Spawn("Camera: {backdrop: Color, backgroundColor: '#000000'}")->Find<Camera>();
  // Null until the first Shoot.
  std::shared_ptr<Texture> picture;
};

TEST_F(Drawing, ASkinnedModelLeansInTheFogBehindAChineseButton) {
  DefineResource("models/post.glb", PostGlb());
  camera.backdrop = Backdrop::Sky;
  // The fog runs from 50 to 150, so the post at 40 keeps its pure red, the one at 100 is half
  // white (0xff8080) and the one at 149 is 99 parts in 100 white.
  Spawn(R"(
    Atmosphere: {fog: [true, 50, 150], daylight: {horizon: "#ffffff", sky: "#0000ff"}}
    children:
      - {model: post, position: [0, -5, 40], ClipPlayer: {defaultClip: Lean}}
      - {model: post, position: [-10, -10, 100]}
      - {model: post, position: [-25, -10, 149]})");
  Spawn(R"(
    Canvas: {}
    children:
      - {size: [400, 140], at: [0, -450], paint: "#00aa00", Button: {},
         children: [{text: 一二三, fontSize: 100, color: "#ffff00"}]})");
  Shoot();
  // The point is 9 above the foot of the post. After a second of the clip the top has moved 5.4 to
  // the side while the foot stays put, which a post moved as a whole would not do.
  EXPECT_THAT(At({0, 4, 40}), Shows(0xff0000));
  StepSeconds(1);
  Shoot();
  EXPECT_THAT(At({0, 4, 40}), testing::Not(Shows(0xff0000)));
  EXPECT_THAT(At({5.4, 4, 40}), Shows(0xff0000));
  EXPECT_THAT(At({0, -4.5, 40}), Shows(0xff0000));
  EXPECT_THAT(At({-10, -5, 100}), Shows(0xff8080));
  EXPECT_THAT(At({-25, -5, 149}), Shows(0xffffff));
  EXPECT_THAT(OnScreen(360, 1275), Shows(0x0000ff));

  // The three characters are one, two and three level strokes, which no stand-in box would be.
  EXPECT_THAT(OnScreen(170, 190), Shows(0x00aa00));
  // The button spans x from 160 to 560 and the three characters are 100 wide each, so their
  // middles are at 260, 360 and 460. The ink is yellow and the button green, so red above 128
  // means ink. Going up the column pixel by pixel, a stroke counts once, where clear turns to ink.
  for (const int strokes : {1, 2, 3}) {
    int crossed = 0;
    const auto inked = [&](int y) { return OnScreen(160 + 100 * strokes, y).r > 128; };
    for (int y = 126; y < 254; y += 2) crossed += inked(y + 2) && !inked(y);
    EXPECT_EQ(crossed, strokes);
  }
}

TEST_F(Drawing, SeeThroughThingsBlendFarToNearOverSolidOnes) {
  // The quads are listed nearest first, so drawing them in the order of spawning would give other
  // colours. In the middle, green added to red gives ffff00, and half blue over that gives 808080.
  // The last two quads would hide the middle if they showed: one is seen from behind and the other
  // is on a layer that this camera leaves out.
  Spawn(R"(children:
    - {position: [0, 0, 10], MeshRenderer: {mesh: quad, material: {lit: false, color: "#0000ff", _Alpha: 0.5}}}
    - {position: [0, 0, 20], scale: 4, MeshRenderer: {mesh: quad, material: {lit: false, color: "#00ff00", blend: Additive}}}
    - {position: [0, 0, 30], scale: 12, MeshRenderer: {mesh: quad, material: {lit: false, color: "#ff0000"}}}
    - {position: [0, 0, 5], rotation: [0, 180, 0], MeshRenderer: {mesh: quad}}
    - {position: [0, 0, 4], layer: UI, MeshRenderer: {mesh: quad}})");
  Shoot();
  EXPECT_THAT(At({0, 0, 10}), Shows(0x808080));
  // On the green quad, which reaches 2 to the side, but clear of the blue one: seen at depth 10
  // the point is 0.75 to the side, and the blue quad ends at 0.5.
  EXPECT_THAT(At({1.5, 0, 20}), Shows(0xffff00));
  EXPECT_THAT(At({5, 0, 30}), Shows(0xff0000));
}

TEST_F(Drawing, APictureIsTheSameFarFromTheOrigin) {
  const Ref<SceneObject> stage = Spawn(R"(children:
    - {position: [0.01, 0.01, 2.01], rotation: [20, 30, 0], scale: 0.5, MeshRenderer: {mesh: cube}})");
  // The camera moves along with the stage, so the view stays the same and only the size of the
  // world coordinates changes.
  camera.Object().SetParent(stage);
  const std::shared_ptr<Texture> home = display.Capture();
  // Near 500000 neighbouring floats are 1/32 apart, so an offset of 0.01 added in world space
  // would vanish. The pictures match only if positions are worked out relative to the camera
  // before they are rounded.
  stage->SetPosition(Vector3{500000, 0, 500000});
  Shoot();
  // More than 10000 pixels must show the cube, or two empty pictures would pass as equal.
  EXPECT_LT(CountPixels({0, 0, 0, 255}), 360 * 640 - 10000);
  EXPECT_TRUE(picture->Pixels() == home->Pixels());
}

TEST_F(Drawing, CopiesShareADrawCallAndHiddenOnesCostNothing) {
  Spawn(R"(
    Atmosphere: {fog: [true, 100, 495]}
    children: [{position: [0, -5, -500], MeshRenderer: {mesh: cube, material: {rim: 0}}, repeat: {count: 20, step: [0, 0, 100]}}])");
  const FrameStatistics drawn = display.DrawFrame();
  EXPECT_EQ(drawn.drawCalls, 1);
  // The copies stand from z = -500 to 1400 in steps of 100. Those at 100, 200, 300 and 400 are in
  // front of the camera and nearer than the fog's end at 495, and a cube has 12 triangles.
  EXPECT_EQ(drawn.triangles, 4 * 12);
}

TEST_F(Drawing, FogIsLeftOutOnlyOfWhatLiesWhollyNearerThanItsStart) {
  Atmosphere& atmosphere = *Spawn("Atmosphere: {fog: [true, 100, 300]}")->Find<Atmosphere>();
  const auto cube = [&](float z, float scale) {
    return Spawn(fmt::format("{{position: [0, 0, {}], scale: {}, MeshRenderer: {{mesh: cube}}}}", z, scale));
  };
  // Profiles a frame of its own, so it sees the scene as it is at the call and needs no Shoot
  // before it.
  const auto fogInCalls = [&] {
    return std::ranges::count_if(display.ProfileFrame(), [](const DrawCost& cost) {
      return cost.what.find("fogged") != std::string::npos;
    });
  };
  // Reaches from 180 to 220, wholly past the fog's start at 100.
  const Ref<SceneObject> far = cube(200, 40);
  Shoot();
  const Color32 farAlone = At({0, 0, 180});
  EXPECT_EQ(fogInCalls(), 1);

  // Copies share a call, and the fog that one of them needs is drawn for all.
  cube(20, 2)->SetPosition(Vector3{-6, 0, 20});
  Shoot();
  EXPECT_EQ(display.Statistics().drawCalls, 1);
  EXPECT_EQ(At({0, 0, 180}), farAlone);

  far->DestroyNow();
  EXPECT_EQ(fogInCalls(), 0);
  // The comma makes the capture come first and the reading after it.
  const Color32 nearNow = (Shoot(), At({-6, 0, 19}));
  // With the fog switched off the near cube must keep the very same colour, which shows that
  // leaving the fog out of its call changed nothing. The last check makes sure that the cube was
  // there to compare.
  atmosphere.fog->enabled = false;
  atmosphere.Apply();
  Shoot();
  EXPECT_EQ(At({-6, 0, 19}), nearNow);
  EXPECT_NE(At({-6, 0, 19}), (Color32{0, 0, 0, 255}));
}

TEST_F(Drawing, TheSkyShowsThroughAGapInTheGroundAsIfTheGroundHadNotBeenDrawn) {
  camera.backdrop = Backdrop::Sky;
  // Horizon and sky have the same blue, so the expected colour does not depend on how high in the
  // sky a pixel lies.
  Spawn("Atmosphere: {fog: [false, 100, 300], daylight: {horizon: '#0000ff', sky: '#0000ff'}}");
  // Seen from 5 above, the gap between the two floors lies 7 to 9 degrees under the horizon.
  const Vector3 inGap{0, -5, 35};
  Spawn("{position: [0, -5, 10], scale: [400, 1, 40], MeshRenderer: {mesh: plane}}");
  Spawn("{position: [0, -5, 75], scale: [400, 1, 70], MeshRenderer: {mesh: plane}}");
  // Fills the gap from z = 30 to 40. The red it shows proves that the tested pixel looks through
  // the gap, so the blue after its removal is the sky and not a miss.
  const Ref<SceneObject> filler = Spawn(
      "{position: [0, -5, 35], scale: [400, 1, 10], MeshRenderer: {mesh: plane, material: {lit: false, "
      "color: "
      "'#ff0000'}}}");
  Shoot();
  EXPECT_THAT(At(inGap), Shows(0xff0000));
  filler->DestroyNow();
  Shoot();
  EXPECT_THAT(At(inGap), Shows(0x0000ff));
  EXPECT_THAT(At({0, -5, 20}), testing::Not(Shows(0x0000ff)));
}

TEST_F(Drawing, MergedSceneryLooksTheSameWithFewerObjects) {
  // The scale of -3 mirrors the spheres, which turns the winding of their triangles round, so the
  // comparison also covers baking a mirrored shape. The tagged Sign and the empty Start must
  // outlive the merge as objects of their own.
  const Ref<SceneObject> source = DefineTemplate("verge", R"(
    children:
      - {name: Start}
      - {name: Sign, tag: Obstacle, position: [0, 6, 40], MeshRenderer: {mesh: cube}}
      - name: Row
        position: [0, -8, 40]
        children:
          - {position: [-6, 0, 0], rotation: [0, 20, 0], scale: [-3, 6, 2], repeat: {count: 5, step: [0, 0, 9]},
             MeshRenderer: {mesh: sphere, material: {color: "#ff8000"}}}
          - {position: [6, 0, 0], scale: 4, MeshRenderer: {mesh: cube, material: {color: "#0080ff"}}})");
  const Ref<SceneObject> loose = Instantiate(source);
  const std::shared_ptr<Texture> before = display.Capture();
  // Destroyed before the merged one is made, or both would be in the second picture.
  loose->DestroyNow();
  const Ref<SceneObject> merged = Instantiate(DefineTemplate("merged", "{extends: verge, merge: true}"));
  Shoot();

  EXPECT_EQ(merged->ChildCount(), 3);
  EXPECT_TRUE(merged->FindChild("Start") && merged->FindChild("Sign"));
  // Six shapes of two meshes and two colours have to share a call for this to hold, as the Sign
  // takes one of the two.
  EXPECT_EQ(display.Statistics().drawCalls, 2);
  // Baking may shift an edge by a rounding, so fewer than 20 of the 230400 pixels may differ by
  // more than 3. Green alone is compared, since both colours of the scenery carry it and the
  // backdrop has none.
  int different = 0;
  for (size_t i = 0; i < before->Pixels().size(); ++i) {
    different += std::abs(before->Pixels()[i].g - picture->Pixels()[i].g) > 3;
  }
  EXPECT_LT(different, 20);

  // Chunks merge again when a template that merges extends one that did.
  merged->DestroyNow();
  Instantiate(DefineTemplate("merged twice", "{extends: merged, merge: true}"));
  const std::shared_ptr<Texture> twice = display.Capture();
  different = 0;
  for (size_t i = 0; i < before->Pixels().size(); ++i) {
    different += std::abs(before->Pixels()[i].g - twice->Pixels()[i].g) > 3;
  }
  EXPECT_LT(different, 20);
}

TEST_F(Drawing, ParkedMergedSceneryKeepsLessThanTheDevicesCopyAndLooksTheSameWhenItComesBack) {
  const Ref<SceneObject> merged = Instantiate(DefineTemplate("verge", R"(
    merge: true
    children:
      - {position: [-6, -8, 40], rotation: [0, 20, 0], scale: [-3, 6, 2], repeat: {count: 5, step: [0, 0, 9]},
         MeshRenderer: {mesh: sphere, material: {color: "#ff8000"}}}
      - {position: [6, -8, 40], scale: 4, MeshRenderer: {mesh: cube, material: {color: "#0080ff"}}})"));
  // Gathered while the scenery is active, to ask the same meshes again once it is parked.
  const std::vector<Ref<MeshRenderer>> chunks = merged->FindAllInChildren<MeshRenderer>();
  ASSERT_FALSE(chunks.empty());
  // Adds up what the meshes keep in main memory, apart from the device's copy.
  const auto held = [&] {
    int64_t bytes = 0;
    for (const Ref<MeshRenderer>& chunk : chunks) bytes += chunk->mesh->HeldBytes();
    return bytes;
  };
  Shoot();
  const std::shared_ptr<Texture> first = picture;
  const int64_t onTheDevice = DeviceMemoryInUse().meshBytes;
  merged->SetActive(false);
  // The meshes are measured after a frame has passed with the scenery hidden.
  StepFrame();
  EXPECT_LT(held(), onTheDevice * 3 / 4);
  merged->SetActive(true);
  Shoot();
  // Compared exactly, with no tolerance: packing the meshes must not change a single pixel.
  EXPECT_EQ(picture->Pixels(), first->Pixels());
}

// Makes its own displays instead of using the fixture, because the first has to be destroyed while
// the scene lives on. The scene is spawned in the first round only, so the second display has to
// draw meshes that were already sent to a device that is gone.
TEST(PackedScenery, ADisplayMadeAnewDrawsItAsTheFirstDid) {
  std::vector<std::vector<Color32>> shots;
  for (int display = 0; display < 2; ++display) {
    Display made{{.width = 500, .height = 640, .offscreen = true}};
    if (shots.empty()) {
      Spawn("Camera: {backdrop: Color, backgroundColor: '#000000'}");
      Instantiate(DefineTemplate("verge", R"(
        merge: true
        children:
          - {position: [0, -8, 40], scale: 4, repeat: {count: 3, step: [0, 0, 9]},
             MeshRenderer: {mesh: sphere, material: {color: "#0080ff"}}})"));
    }
    shots.push_back(made.Capture()->Pixels());
  }
  // Some of the picture must be black and some not, so that two empty pictures cannot pass as
  // equal.
  EXPECT_GT(std::ranges::count(shots[0], Color32{0, 0, 0, 255}), 0);
  EXPECT_NE(std::ranges::count(shots[0], Color32{0, 0, 0, 255}), std::ssize(shots[0]));
  EXPECT_EQ(shots[1], shots[0]);
}

TEST_F(Drawing, OverlayModelsLieBetweenClippedLayers) {
  // Static, so that the lambda can name both without a capture and they outlive this function
  // however long the source is asked. The cube covers x and y from 100 to 300.
  static const Ref<SceneObject> model = Spawn(R"(
    {layer: UI, position: [200, 200, -3000], scale: 200, MeshRenderer: {mesh: cube, material: {lit: false, color: "#00ff00"}}})");
  static const auto atlas = std::make_shared<Texture>(4, 4, Color32{0, 0, 255, 255});
  AddOverlaySource(OverlayOrder::Interface, [](Overlay& overlay) {
    overlay.AddRect(nullptr, {0, 0, 400, 400}, Color::kRed);
    overlay.AddModel(*model);
    // The last rectangle clips the picture to x from 200 to 400. So the red below shows at x = 50,
    // the model over it at 190, and the atlas over the model at 210.
    overlay.AddRect(atlas, {0, 0, 400, 400}, Color::kWhite, {0, 0, 1, 1}, Rect{200, 0, 200, 400});
  });
  Shoot();
  EXPECT_THAT(OnScreen(50, 200), Shows(0xff0000));
  EXPECT_THAT(OnScreen(190, 200), Shows(0x00ff00));
  EXPECT_THAT(OnScreen(210, 200), Shows(0x0000ff));

  // Changed after it was drawn, so the device's copy has to be renewed. The 4 by 4 picture is
  // stretched over 400, so this pixel covers 300 to 400 both ways: (390, 390) turns white and
  // (390, 10) stays blue. The tint then halves both, to 808080 and 000080.
  atlas->SetPixel(3, 3, {255, 255, 255, 255});
  SetScreenTint({0, 0, 0, 0.5});
  Shoot();
  EXPECT_THAT(OnScreen(390, 390), Shows(0x808080));
  EXPECT_THAT(OnScreen(390, 10), Shows(0x000080));
}

TEST_F(Drawing, ACameraRendersItsLayerIntoATexture) {
  Spawn(
      R"({layer: Showcase, position: [0, 2, 10], scale: 2, MeshRenderer: {mesh: quad, material: {lit: false}}})");
  // Nearer and far larger than the first quad, so it would fill the texture if the camera's mask,
  // a single bit, let its layer through.
  Spawn("{position: [0, 0, 5], scale: 20, MeshRenderer: {mesh: quad}}");
  Camera& second =
      *Spawn("Camera: {enabled: false, orthographic: true, cullingMask: 4096, backdrop: Nothing}")
           ->Find<Camera>();
  second.targetTexture = Texture::RenderTarget(20, 20);
  // The camera is not enabled, so it draws only when asked here. Row 14 is above the middle, where
  // the quad is. Row 6 is below it, where the backdrop of Nothing leaves alpha at 0.
  second.Render();
  EXPECT_EQ(second.targetTexture->Pixel(10, 14), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(second.targetTexture->Pixel(10, 6).a, 0);
}

TEST_F(Drawing, AnUnseenPictureLeavesTheDeviceUntilItIsDrawnAgain) {
  DefineResource("textures/red.png", Texture(8, 8, {255, 0, 0, 255}).EncodePng());
  const Ref<SceneObject> fromFile = Spawn(
      "{position: [-5, 0, 20], scale: 8, MeshRenderer: {mesh: quad, material: {lit: false, "
      "texture: textures/red}}}");
  const Ref<SceneObject> madeHere =
      Spawn("{position: [5, 0, 20], scale: 8, MeshRenderer: {mesh: quad, material: {lit: false}}}");
  // Made in code and so without a file to be read again from: the device must not give it up,
  // however long it goes unseen.
  madeHere->Find<MeshRenderer>()->OwnMaterial().texture =
      std::make_shared<Texture>(8, 8, Color32{0, 0, 255, 255});
  const DeviceMemory before = DeviceMemoryInUse();
  Shoot();
  const DeviceMemory shown = DeviceMemoryInUse();
  ASSERT_EQ(shown.textures, before.textures + 2);

  // Both hidden, and drawn past for longer than a closed panel keeps its atlases.
  fromFile->SetActive(false);
  madeHere->SetActive(false);
  for (int frame = 0; frame < 3; ++frame) {
    StepSeconds(GpuTexture::kIdleSeconds);
    Shoot();
  }
  const DeviceMemory unseen = DeviceMemoryInUse();
  EXPECT_EQ(unseen.textures, shown.textures - 1) << "only the picture with a file to come back from goes";
  EXPECT_LT(unseen.textureBytes, shown.textureBytes);

  fromFile->SetActive(true);
  madeHere->SetActive(true);
  Shoot();
  EXPECT_EQ(DeviceMemoryInUse().textures, shown.textures);
  EXPECT_EQ(DeviceMemoryInUse().textureBytes, shown.textureBytes);
  EXPECT_THAT(At({-5, 0, 20}), Shows(0xff0000));
  EXPECT_THAT(At({5, 0, 20}), Shows(0x0000ff));
}

TEST_F(Drawing, PastTheBudgetAPictureUnseenForAMomentLeavesAndTheOneInViewStays) {
  // Two of these are over the budget, and one is under it.
  constexpr int kWidth = 1024, kHeight = 2048;
  // A picture takes 1024 * 2048 * 4 bytes, which is 8 MiB, so the budget has to lie between 8 and
  // 16 MiB. If it is changed beyond that, the sizes above must change too.
  static_assert(2 * int64_t(kWidth) * kHeight * 4 > GpuTexture::kRestorableBytesBudget);
  static_assert(int64_t(kWidth) * kHeight * 4 < GpuTexture::kRestorableBytesBudget);
  DefineResource("textures/first.png", Texture(kWidth, kHeight, {255, 0, 0, 255}).EncodePng());
  DefineResource("textures/second.png", Texture(kWidth, kHeight, {0, 0, 255, 255}).EncodePng());
  const auto spawn = [this](std::string_view name, float x) {
    return Spawn(fmt::format(
        "{{position: [{}, 0, 20], scale: 8, MeshRenderer: {{mesh: quad, material: {{lit: false, fog: false, "
        "texture: textures/{}}}}}}}",
        x, name));
  };
  const Ref<SceneObject> first = spawn("first", -5);
  Shoot();
  const DeviceMemory alone = DeviceMemoryInUse();

  first->SetActive(false);
  // Long enough unseen to be allowed to leave, yet it leaves only when another picture needs the
  // room.
  StepSeconds(2 * GpuTexture::kBusySeconds);
  Shoot();
  EXPECT_EQ(DeviceMemoryInUse().textures, alone.textures) << "under the budget it waits for the idle time";

  spawn("second", 5);
  Shoot();
  EXPECT_EQ(DeviceMemoryInUse().textures, alone.textures) << "the unseen picture leaves for the new one";
  EXPECT_EQ(DeviceMemoryInUse().textureBytes, alone.textureBytes);
  EXPECT_THAT(At({5, 0, 20}), Shows(0x0000ff));

  first->SetActive(true);
  Shoot();
  EXPECT_EQ(DeviceMemoryInUse().textures, alone.textures + 1) << "both in view stay, over the budget or not";
  EXPECT_THAT(At({-5, 0, 20}), Shows(0xff0000));
  EXPECT_THAT(At({5, 0, 20}), Shows(0x0000ff));
}

/// Red and blue columns far away, which a missing or wrong smaller level would show as one of them or as
/// black.
Ref<SceneObject> SpawnFarStripes(std::string_view name) {
  Texture stripes(64, 64);
  // Even columns are blue and odd ones red, so the first halving already mixes a pair to (0 + 255)
  // / 2 in both channels, which is 800080. Sampling the full picture from far away would hit one
  // column or the other.
  for (int x = 0; x < 64; ++x) {
    for (int y = 0; y < 64; ++y)
      stripes.SetPixel(x, y, x % 2 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255});
  }
  DefineResource(fmt::format("textures/{}.png", name), stripes.EncodePng());
  return Spawn(fmt::format(
      "{{position: [0, 0, 60], MeshRenderer: {{mesh: quad, material: {{lit: false, fog: false, texture: "
      "textures/{}}}}}}}",
      name));
}

TEST_F(Drawing, AFarPictureShowsTheMeanOfItsPixels) {
  SpawnFarStripes("stripes");
  Shoot();
  EXPECT_THAT(At({0, 0, 60}), Shows(0x800080));
}

TEST_F(Drawing, AWindowsFrameDrawsAFarPictureOnceItsSmallerLevelsAreMadeBesideTheFrames) {
  SpawnFarStripes("far");
  // Draws until something shows. The deadline is in real time, because the smaller levels are made
  // beside the frames and stepping the game's clock would not hurry them.
  for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       display.DrawFrame().drawCalls == 0;) {
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the picture never showed";
  }
  Shoot();
  EXPECT_THAT(At({0, 0, 60}), Shows(0x800080));
}

TEST_F(Drawing, APictureSentWithoutSmallerLevelsIsDrawnFarWithThemFromItsFile) {
  const Ref<SceneObject> far = SpawnFarStripes("flat");
  // Hidden first, so that the panel is the one that sends the picture to the device.
  far->SetActive(false);
  // A panel's picture goes to the device by bands, without smaller levels, and its pixels leave.
  const Ref<SceneObject> panel = Spawn("Canvas: {}\nstretch: all\nchildren: [{stretch: all, Picture: {}}]");
  panel->FindInChildren<Picture>()->sprite =
      std::make_shared<Sprite>(Sprite{.rect = {0, 0, 64, 64}, .texture = Texture::Load("textures/flat")});
  for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       display.DrawFrame().drawCalls == 0;) {
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the panel never showed";
  }
  // Only one of the two is active at a time, so a draw call in the next loop can come only from
  // the far quad. It must wait for smaller levels made from the file, as the copy on the device
  // has none.
  panel->SetActive(false);
  far->SetActive(true);
  for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       display.DrawFrame().drawCalls == 0;) {
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the far picture never showed";
  }
  Shoot();
  EXPECT_THAT(At({0, 0, 60}), Shows(0x800080));
}

TEST_F(Drawing, APictureLoadedAheadIsTheSameAndStaysOnTheDevice) {
  Texture painted(16, 8, {0, 255, 0, 255});
  // One half clear pixel that is not green, so the comparison would catch changed alpha or colours
  // multiplied by it. The middle of the quad, read at the end, is clear of it.
  painted.SetPixel(3, 5, {255, 0, 0, 128});
  DefineResource("textures/ahead.png", painted.EncodePng());
  DefineResource("textures/damaged.png", "\x89PNG not really");
  Texture::LoadAhead("textures/ahead");
  Texture::LoadAhead("textures/damaged");

  const std::shared_ptr<Texture> ahead = Texture::Load("textures/ahead");
  ASSERT_TRUE(ahead);
  EXPECT_TRUE(ahead->Pixels() == painted.Pixels());
  EXPECT_EQ(Texture::Load("textures/ahead"), ahead);
  EXPECT_FALSE(Texture::Load("textures/damaged"));
  // Loading the damaged file ahead and then asking for it gives one fault in all, and a null
  // texture.
  EXPECT_EQ(TakeFaults(), 1);

  const Ref<SceneObject> shown = Spawn(
      "{position: [0, 0, 20], scale: 8, MeshRenderer: {mesh: quad, material: {lit: false, texture: "
      "textures/ahead}}}");
  Shoot();
  const DeviceMemory drawn = DeviceMemoryInUse();
  shown->SetActive(false);
  for (int frame = 0; frame < 3; ++frame) {
    StepSeconds(GpuTexture::kIdleSeconds);
    Shoot();
  }
  // A picture with a file usually leaves the device after this long unseen. One loaded ahead must
  // not.
  EXPECT_EQ(DeviceMemoryInUse().textures, drawn.textures);
  shown->SetActive(true);
  Shoot();
  EXPECT_THAT(At({0, 0, 20}), Shows(0x00ff00));
}

TEST_F(Drawing, AWindowsFrameDrawsALargePictureOnlyOnceAllOfItIsOnTheDevice) {
  // Four of the bands that a frame sends.
  constexpr int kWidth = 2048, kHeight = 4 * GpuTexture::kPixelsSentPerFrame / kWidth;
  DefineResource("textures/large.png", Texture(kWidth, kHeight, {0, 255, 0, 255}).EncodePng());
  Spawn(
      "{position: [0, 0, 20], scale: 8, MeshRenderer: {mesh: quad, material: {lit: false, fog: false, "
      "texture: textures/large}}}");
  const DeviceMemory before = DeviceMemoryInUse();
  // Counts the frames that drew nothing. At one band a frame the fourth frame is the first that
  // can show the picture, so at least three come before it, and more if decoding takes longer.
  int frames = 0;
  for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       display.DrawFrame().drawCalls == 0; ++frames) {
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the picture never showed";
  }
  EXPECT_GE(frames, 3) << "no frame sends more than a band of a large picture";
  EXPECT_EQ(DeviceMemoryInUse().textures, before.textures + 1);
  Shoot();
  EXPECT_THAT(At({0, 0, 20}), Shows(0x00ff00));
}

TEST_F(Drawing, AScreenshotWaitsForEveryPictureThatAWindowsFrameLeavesForLater) {
  Texture painted(64, 64, {255, 0, 0, 255});
  DefineResource("textures/later.png", painted.EncodePng());
  Spawn(
      "{position: [0, 0, 20], scale: 8, MeshRenderer: {mesh: quad, material: {lit: false, fog: false, "
      "texture: textures/later}}}");
  // The very first frame and no polling: the capture itself has to wait for the picture.
  Shoot();
  EXPECT_THAT(At({0, 0, 20}), Shows(0xff0000));
}

// Ways of drawing that the window did not rehearse as it opened: cut out, waving, and seen from both sides.
TEST_F(Drawing, AWindowsFrameTakesUpOnlyTwoNewWaysOfDrawingAndTheNextFramesTheRest) {
  Spawn(R"(
    children:
      - {position: [-6, 0, 30], MeshRenderer: {mesh: cube, material: {lit: false, fog: false, blend: Cutout}}}
      - {position: [0, 0, 30], MeshRenderer: {mesh: cube, material: {lit: false, fog: false, waves: 0.5}}}
      - {position: [6, 0, 30], MeshRenderer: {mesh: cube, material: {lit: false, fog: false, doubleSided: true}}})");
  // The third cube is left out of the first frame, not drawn in some other way, so the calls go
  // from 2 to 3. The last check shows that it stays.
  EXPECT_EQ(display.DrawFrame().drawCalls, 2);
  EXPECT_EQ(display.DrawFrame().drawCalls, 3);
  EXPECT_EQ(display.DrawFrame().drawCalls, 3);
}

TEST_F(Drawing, AWindowsFirstFrameDrawsTheUsualWaysOfDrawingAtOnceAndTheSameAsAScreenshot) {
  DefineResource("models/post.glb", PostGlb());
  Spawn(R"(
    children:
      - {model: post, position: [10, -5, 60]}
      - {position: [-6, 0, 30], MeshRenderer: {mesh: cube, material: {lit: false, color: "#ff0000"}}}
      - {position: [0, 0, 30], MeshRenderer: {mesh: cube, material: {lit: true}}}
      - {position: [6, 0, 30], MeshRenderer: {mesh: cube, material: {lit: true, blend: Alpha, color: "#ffffff80"}}}
      - Canvas: {}
        children:
          - {size: [400, 140], at: [0, -450], paint: "#00aa00", children: [{text: Tamber, fontSize: 60}]})");
  const FrameStatistics first = display.DrawFrame();
  // The post, the three cubes, the painted panel and its text make six.
  EXPECT_GE(first.drawCalls, 6);
  Shoot();
  // A capture leaves nothing out, so an equal count means that the first frame was complete.
  EXPECT_EQ(display.Statistics().drawCalls, first.drawCalls);
  EXPECT_THAT(At({-6, 0, 30}), Shows(0xff0000));
}

TEST_F(Drawing, AWindowsFrameDrawsEveryWayOfDrawingAtOnceThatAScreenshotHasMade) {
  Spawn(R"(
    children:
      - {position: [-6, 0, 30], MeshRenderer: {mesh: cube, material: {lit: false, fog: false}}}
      - {position: [0, 0, 30], MeshRenderer: {mesh: cube, material: {lit: true}}}
      - {position: [6, 0, 30], MeshRenderer: {mesh: cube, material: {lit: false, blend: Alpha, color: "#ffffff80"}}})");
  Shoot();
  // Three ways in one frame, more than the two new ones that a frame takes up, so none of them may
  // count as new after the capture.
  EXPECT_EQ(display.DrawFrame().drawCalls, 3);
}

TEST_F(Drawing, APictureThatIsWhiteThroughoutLooksTheSameFromAQuarterOfTheMemory) {
  static constexpr int kSide = 64;
  // Stripes of no, half and whole ink.
  const auto striped = [](bool alphaOnly) {
    auto picture = std::make_shared<Texture>(kSide, kSide, Color32{255, 255, 255, 0});
    for (int y = 0; y < kSide; ++y) {
      for (int x = kSide / 3; x < kSide; ++x)
        picture->SetPixel(x, y, {255, 255, 255, x < 2 * kSide / 3 ? uint8_t(128) : uint8_t(255)});
    }
    picture->alphaOnly = alphaOnly;
    return picture;
  };
  for (const auto& [x, alphaOnly] : {std::pair{-5.f, false}, {5.f, true}}) {
    const Ref<SceneObject> shown = Spawn(fmt::format(
        "{{position: [{}, 0, 20], scale: 8, MeshRenderer: {{mesh: quad, material: {{lit: false, fog: false, "
        "blend: Alpha}}}}}}",
        x));
    shown->Find<MeshRenderer>()->OwnMaterial().texture = striped(alphaOnly);
  }
  const DeviceMemory before = DeviceMemoryInUse();
  Shoot();
  // Each with its smaller levels, a third as much again.
  constexpr int64_t kPixels = kSide * kSide;
  // For 4096 pixels this is 16384 + 5461 bytes for the full picture and 4096 + 1365 for the one of
  // alpha alone, 27306 together.
  EXPECT_EQ(DeviceMemoryInUse().textureBytes - before.textureBytes,
            kPixels * 4 + kPixels * 4 / 3 + kPixels + kPixels / 3);
  std::vector<Color32> stripes;
  // The quad is 8 wide for 64 columns, so these points fall near columns 10, 32 and 53, one in
  // each stripe. The stripes are matched in any order, so the test does not depend on which way
  // round the quad shows its picture.
  for (const float across : {-2.7f, 0.f, 2.7f}) {
    stripes.push_back(At({-5 + across, 0, 20}));
    EXPECT_EQ(At({5 + across, 0, 20}), stripes.back());
  }
  EXPECT_THAT(stripes, testing::UnorderedElementsAre(Shows(0x000000), Shows(0x808080), Shows(0xffffff)));
}

TEST_F(Drawing, APictureWhoseHeaderIsSoundButWhosePixelsAreDamagedIsAFaultAndShowsClear) {
  std::string png = Texture(64, 64, {255, 0, 0, 255}).EncodePng();
  // The compressed pixels of the one data chunk, past its header.
  const size_t data = png.find("IDAT");
  ASSERT_NE(data, std::string::npos);
  for (size_t i = data + 8; i < data + 40; ++i) png[i] = char(0xAA);
  DefineResource("textures/spoilt.png", png);
  // Loading succeeds because only the header is read by then. The damage comes to light when the
  // picture is drawn.
  ASSERT_TRUE(Texture::Load("textures/spoilt"));
  Spawn(
      "{position: [0, 0, 20], scale: 8, MeshRenderer: {mesh: quad, material: {lit: false, fog: false, "
      "texture: textures/spoilt}}}");
  Shoot();
  EXPECT_THAT(At({0, 0, 20}), Shows(0x000000));
  EXPECT_EQ(TakeFaults(), 1);
  Shoot();
  EXPECT_EQ(TakeFaults(), 0) << "it is not decoded again";
}

TEST_F(Drawing, APictureFromAFileKeepsNoPixelsBesideTheDevicesCopy) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address checker keeps its own books of the heap";
#endif
  // Far more than a frame of this scene takes for itself.
  constexpr int kSide = 1024;
  constexpr size_t kPixelBytes = size_t(kSide) * kSide * sizeof(Color32);
  const auto heapInUse = [] {
    // glibc counts large blocks that it maps on their own in hblkhd and the rest in uordblks. The
    // 4 MiB of pixels may be in either, so both are added.
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
  };
  // Half clear on purpose: multiplied by its alpha it would read (128, 0, 0, 128), so a value
  // taken back from the device could not pass for the file's.
  const Color32 halfRed{255, 0, 0, 128};
  DefineResource("textures/glass.png", Texture(kSide, kSide, halfRed).EncodePng());
  Spawn(
      "{position: [0, 0, 20], scale: 8, MeshRenderer: {mesh: quad, material: {lit: false, texture: "
      "textures/glass}}}");
  Shoot();
  const std::shared_ptr<Texture> glass = Texture::Load("textures/glass");
  const size_t drawn = heapInUse();

  // A block, as a picture is cut out of an atlas, is read from the file and leaves nothing behind.
  EXPECT_EQ(glass->Block(3, 5, 2, 2)->Pixel(1, 1), halfRed);
  EXPECT_LT(heapInUse(), drawn + kPixelBytes / 4) << "a block read keeps no pixels of the whole";

  // Asking for a single pixel decodes the whole picture and keeps it for the time being, which the
  // growth of over 2 MiB shows. The next frame lets it go, and the last line reads it from the
  // file again.
  EXPECT_EQ(glass->Pixel(3, 5), halfRed) << "what is read is the file's, not the device's premultiplied form";
  EXPECT_GT(heapInUse(), drawn + kPixelBytes / 2);
  Shoot();
  EXPECT_LT(heapInUse(), drawn + kPixelBytes / 4) << "the pixels read went with the next frame";
  EXPECT_EQ(glass->Pixel(3, 5), halfRed);
}

TEST_F(Drawing, ParticlesCatchUpWithUndrawnFramesAndLeaveTheGamesRandomAlone) {
  // Ten particles a second at speed 10 are 1 apart, and at a size of 1.5 they overlap. They live
  // for 2 seconds, so they form an unbroken column 20 high, from y = -10 to 10, and nothing
  // reaches 12.
  const Ref<Particles> fountain = Spawn(R"(
    position: [0, -10, 40]
    Particles: {loop: true, rate: 10, lifetime: 2, cone: 0, speed: 10, size: 1.5, alphaOverLife: [1]})")
                                      ->Find<Particles>();
  // A copy of the game's stream. If the particles drew even one number from the original, the two
  // would differ at the end.
  RandomStream untouched = Random();
  StepSeconds(30);
  Shoot();
  EXPECT_THAT(At({0, -9, 40}), Shows(0xffffff));
  EXPECT_THAT(At({0, 9, 40}), Shows(0xffffff));
  EXPECT_THAT(At({0, 12, 40}), Shows(0x000000));
  // Nothing new comes after this, and a second later the youngest particle has risen by 10. So the
  // column starts at 0: -5 is dark and 5 still lit.
  fountain->Stop();
  StepSeconds(1);
  Shoot();
  EXPECT_THAT(At({0, -5, 40}), Shows(0x000000));
  EXPECT_THAT(At({0, 5, 40}), Shows(0xffffff));
  fountain->Clear();
  EXPECT_EQ(display.DrawFrame().triangles, 0);
  EXPECT_EQ(Random().Next(), untouched.Next());
}

TEST_F(Drawing, EveryEffectShowsAndOnlyLoopsGoOn) {
  const std::vector<std::string> effects = ListTemplates("effects");
  ASSERT_FALSE(effects.empty());
  for (const std::string& path : effects) {
    const Ref<SceneObject> effect = Instantiate(LoadTemplate(path), {0, 0, 60}, {});
    // Effects of the UI layer are brought to the world's scale, and the camera takes in all
    // layers, so that they show here like the others.
    if (effect->layer == Layer::UI) effect->SetLocalScale(Vector3::kOne);
    camera.cullingMask = kAllLayers;
    // Read before time passes, since an effect that does not loop may be gone by the end, which is
    // also why `effect` is tested before it is destroyed.
    const bool loops = effect->FindInChildren<Particles>()->loop;
    StepFrames(6);
    Shoot();
    EXPECT_LT(CountPixels({0, 0, 0, 255}), 360 * 640) << path;
    StepSeconds(3);
    EXPECT_EQ(display.DrawFrame().triangles > 0, loops) << path;
    if (effect) effect->DestroyNow();
  }
}

TEST_F(Drawing, AidsLastOneFrame) {
  DrawAidBox({0, 0, 20}, {4, 4, 4});
  DrawAidSphere({0, 6, 20}, 2);
  DrawAidMesh(Mesh::Load("cube"), Matrix4::Compose({0, -6, 20}, {}));
  Shoot();
  // Exact white, which the black backdrop cannot give. The mesh is checked apart, at its near face
  // half a unit before its middle.
  EXPECT_GT(CountPixels({255, 255, 255, 255}), 500);
  EXPECT_GT(At({0, -6, 19.5}).r, 100);
  StepFrame();
  EXPECT_EQ(display.DrawFrame().triangles, 0);
}

TEST_F(Drawing, AMovieShowsBetweenBarsOfItsBackground) {
  ASSERT_TRUE(PlayMovie("let_2", {.background = Color::kRed}));
  StepSeconds(1);
  Shoot();
  // This height lies in a bar. At 290 the red is gone even 4 from the left edge, so the bars are
  // above or below the movie and not beside it.
  EXPECT_THAT(OnScreen(360, 100), Shows(0xff0000));
  EXPECT_THAT(OnScreen(4, 290), Shows(0x000000));
  EXPECT_GT(OnScreen(360, 480).b, 40);
}

TEST_F(Drawing, AMovieDecodedBesideTheFramesCanBeStoppedOrReplacedAtAnyFrame) {
  // Each window's frame asks its decoder for a later picture, and each movie ends while one may be decoded.
  for (int movie = 0; movie < 4; ++movie) {
    ASSERT_TRUE(PlayMovie("let_2", {.background = Color::kRed}));
    // The movies get 0, 3, 6 and 9 frames, so the first is replaced before a frame is drawn and
    // the others at different points of the decoder's work.
    for (int frame = 0; frame < movie * 3; ++frame) {
      StepFrame();
      display.DrawFrame();
    }
  }
  StepSeconds(1);
  Shoot();
  EXPECT_GT(OnScreen(360, 480).b, 40) << "the last one's picture of its moment";
  StopMovie();
  display.DrawFrame();
  EXPECT_FALSE(IsMoviePlaying());
}

TEST_F(Drawing, WindowEventsReachTheGameThroughTheLetterbox) {
  // Takes up what opening the window has queued, so that the checks see only the events sent
  // below.
  display.PumpEvents();
  // SDL copies the event into its queue, so the address of the parameter may be passed. The frame
  // stepped at the end lets the game see the input as new.
  const auto send = [this](SDL_Event event) {
    SDL_PushEvent(&event);
    display.PumpEvents();
    StepFrame();
  };
  // The picture is 360 wide, after a bar of 70.
  send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 70 + 90, .y = 160}});
  EXPECT_TRUE(input::PointerWentDown());
  // Across, (160 - 70) * 720 / 360 is 180. Upwards, (640 - 160) * 2 is 960, as the window counts y
  // down and the game up.
  EXPECT_LT(Distance(input::PointerPosition(), {180, 960}), 2);
  // SDL gives a stick pushed up as a negative value, here close to the full -32768.
  send({.caxis = {.type = SDL_CONTROLLERAXISMOTION, .axis = SDL_CONTROLLER_AXIS_LEFTY, .value = -30000}});
  EXPECT_TRUE(input::WentDown(Key::Up));
  send({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}});
  EXPECT_TRUE(IsPaused());
  // The stick was never sent back to its middle. Losing the focus has to let go of what is held,
  // or it would still be held when the game goes on.
  EXPECT_FALSE(input::IsHeld(Key::Up));
  send({.type = SDL_QUIT});
  EXPECT_TRUE(QuitRequested());
}

TEST_F(Drawing, F11AndAltReturnSwitchTheWholeScreenWhichKeepsTheLetterbox) {
  const auto send = [this](SDL_Event event) {
    SDL_PushEvent(&event);
    display.PumpEvents();
    StepFrame();
  };
  // Tells whether the game saw Return go down. It is read between the two events, as it holds for
  // the frame of the press.
  const auto press = [&](SDL_Keycode code, Uint16 modifiers) {
    send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = code, .mod = modifiers}}});
    const bool wentDown = input::WentDown(Key::Return);
    send({.key = {.type = SDL_KEYUP, .keysym = {.sym = code, .mod = modifiers}}});
    return wentDown;
  };
  SDL_Rect screen;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
  ASSERT_GT(screen.w, screen.h * 720 / 1280) << "the screen must be wider than the game for bars to show";

  EXPECT_FALSE(press(SDLK_F11, KMOD_NONE));
  EXPECT_TRUE(display.IsFullscreen());
  Shoot();
  // The capture is the game without its bars, at the size it has on the screen: a screen 768 high
  // would give 432 by 768.
  EXPECT_EQ(picture->Height(), screen.h);
  EXPECT_NEAR(picture->Width(), screen.h * 720.f / 1280, 1);
  // The middle of the screen is the middle of the game.
  send({.button = {
            .type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = screen.w / 2, .y = screen.h / 2}});
  EXPECT_LT(Distance(input::PointerPosition(), {360, 640}), 3);
  send({.button = {
            .type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_LEFT, .x = screen.w / 2, .y = screen.h / 2}});

  EXPECT_FALSE(press(SDLK_RETURN, KMOD_LALT)) << "the switch is no confirm";
  EXPECT_FALSE(display.IsFullscreen());
  Shoot();
  EXPECT_EQ(std::pair(picture->Width(), picture->Height()), std::pair(360, 640));
  // Without Alt the same key is an ordinary press and leaves the window as it is.
  EXPECT_TRUE(press(SDLK_RETURN, KMOD_NONE));
  EXPECT_FALSE(display.IsFullscreen());
}

TEST(Display, SaysSoWhenThereIsNoDesktop) {
  // With none of these set, SDL finds no desktop to connect to and no driver chosen by name, so a
  // display that is not offscreen has to fail with a message that a player can understand.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"})
    unsetenv(name);
  EXPECT_THAT([] { Display({}); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("no display")));
}

}  // namespace
}  // namespace engine
