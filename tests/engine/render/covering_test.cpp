// What an opaque picture over the whole screen hides, and batches joined across others, cost nothing and
// change no pixel.

#include <fmt/core.h>

#include <chrono>

#include "engine/core/environment.h"
#include "engine/io/resources.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/gl/resources.h"
#include "engine/render/overlay.h"
#include "engine/render/texture.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"
#include "support/scene_test.h"

namespace engine {
namespace {

/// Each batch as its texture's name and the left edges of its rectangles, in drawing order.
std::vector<std::string> Drawn(const Overlay& overlay) {
  // The names make an order of batches comparable as plain strings: one batch of texture "a" with
  // rectangles at 0 and 200 reads "a 0 200".
  std::vector<std::string> batches;
  for (const Overlay::Batch& batch : overlay.Batches()) {
    if (!batch.models.empty()) {
      batches.push_back("model");
      continue;
    }
    std::string rects = batch.texture ? batch.texture->name : "white";
    // A rectangle takes six vertices, two triangles, and its first vertex lies on the left edge,
    // so a step of six reads one edge from each rectangle.
    for (size_t corner = batch.firstVertex; corner < batch.firstVertex + batch.vertexCount; corner += 6)
      rects += fmt::format(" {}", overlay.Vertices()[corner].position.x);
    batches.push_back(rects);
  }
  return batches;
}

// The name is what Drawn prints, so textures compared in one test need different names.
std::shared_ptr<Texture> Named(std::string name) {
  auto texture = std::make_shared<Texture>(4, 4, Color32{255, 255, 255, 255});
  texture->name = std::move(name);
  return texture;
}

TEST(Overlay, PackingJoinsOnlyBatchesThatNothingBetweenThemOverlaps) {
  const auto a = Named("a"), b = Named("b");
  const Rect clip{0, 0, 500, 500};
  const Ref<SceneObject> model = Spawn("{}");
  struct Case {
    std::string name;
    std::function<void(Overlay&)> fill;
    std::vector<std::string> packed;
  };
  // A batch may move back to an earlier one of the same texture and clip only if it overlaps
  // nothing drawn in between; otherwise the picture would change.
  const std::vector<Case> cases = {
      {"apart",
       [&](Overlay& o) {
         o.AddRect(a, {0, 0, 50, 50});
         o.AddRect(b, {100, 0, 50, 50});
         o.AddRect(a, {200, 0, 50, 50});
         o.AddRect(b, {300, 0, 50, 50});
       },
       {"a 0 200", "b 100 300"}},
      {"the later one overlaps what lies between",
       [&](Overlay& o) {
         o.AddRect(a, {0, 0, 50, 50});
         o.AddRect(b, {100, 0, 150, 50});
         o.AddRect(a, {200, 0, 50, 50});
       },
       {"a 0", "b 100", "a 200"}},
      {"edges that touch count as overlapping",
       [&](Overlay& o) {
         // The middle rectangle ends at 100 + 100 = 200, exactly where the last one starts, and
         // that shared edge is enough to keep the two "a" batches apart.
         o.AddRect(a, {0, 0, 50, 50});
         o.AddRect(b, {100, 0, 100, 50});
         o.AddRect(a, {200, 0, 50, 50});
       },
       {"a 0", "b 100", "a 200"}},
      {"it joins the nearest, and what overlaps that stays above it",
       [&](Overlay& o) {
         // The rectangle at 200 passes the one at 100 and joins the first batch. The wide one then
         // joins "b", which is already above both of them. The last spans 100 to 150, overlaps
         // both rectangles of "b", and so has to start a batch of its own.
         o.AddRect(a, {0, 0, 50, 50});
         o.AddRect(b, {100, 0, 50, 50});
         o.AddRect(a, {200, 0, 50, 50});
         o.AddRect(b, {0, 0, 250, 50});
         o.AddRect(a, {100, 0, 50, 50});
       },
       {"a 0 200", "b 100 0", "a 100"}},
      {"only a run's rectangles keep others back, not the room between them",
       [&](Overlay& o) {
         // When x is 100, the "b" run holds 0 to 50 and 200 to 250. A single box around the run
         // would span 0 to 250 and block the new "a", but neither rectangle touches 100 to 150, so
         // it still joins.
         for (const float x : {0, 200, 100}) {
           o.AddRect(a, {x, 0, 50, 50});
           o.AddRect(b, {x, 0, 50, 50});
         }
       },
       {"a 0 200 100", "b 0 200 100"}},
      {"a model lies over everything before it",
       [&](Overlay& o) {
         // The last rectangle is far from the first and has the same texture, yet it must not move
         // back across the model.
         o.AddRect(a, {0, 0, 50, 50});
         o.AddModel(*model);
         o.AddRect(a, {200, 0, 50, 50});
       },
       {"a 0", "model", "a 200"}},
      {"only the same clip joins",
       [&](Overlay& o) {
         // The fourth rectangle skips the nearer "a" at 200, whose clip differs, and joins the
         // first, whose clip is equal.
         o.AddRect(a, {0, 0, 50, 50}, Color::kWhite, {0, 0, 1, 1}, clip);
         o.AddRect(b, {100, 0, 50, 50});
         o.AddRect(a, {200, 0, 50, 50});
         o.AddRect(a, {300, 0, 50, 50}, Color::kWhite, {0, 0, 1, 1}, clip);
       },
       {"a 0 300", "b 100", "a 200"}},
  };
  for (const Case& c : cases) {
    Overlay overlay;
    c.fill(overlay);
    EXPECT_EQ(Drawn(overlay.Packed()), c.packed) << c.name;
    // None of these cases fills the screen with opaque colour, so there is nothing to start from.
    EXPECT_FALSE(overlay.CoverStart()) << c.name;
  }
}

TEST(Overlay, AWholeScreenOfOpaqueColourHidesWhatCameBeforeIt) {
  const auto a = Named("a");
  const Vector2 screen = Env().screenSize;
  const Rect whole{0, 0, screen.x, screen.y};
  Overlay overlay;
  overlay.AddRect(a, {0, 0, 50, 50});
  // Untextured like the cover that follows, and also with its left edge at 0. Had it been kept,
  // the expected list would show a second 0 after "white".
  overlay.AddRect(nullptr, {0, 100, 50, 50});
  overlay.AddRect(nullptr, whole, Color::kBlack);
  overlay.AddRect(a, {200, 0, 50, 50});
  // Fatal on failure, because the next line dereferences the result.
  ASSERT_TRUE(overlay.CoverStart());
  EXPECT_EQ(Drawn(overlay.Packed(*overlay.CoverStart())), (std::vector<std::string>{"white 0", "a 200"}));

  struct Case {
    std::string name;
    std::function<void(Overlay&)> fill;
  };
  // Each of these leaves something beneath to be seen, or might: half alpha, a strip 2 units high,
  // all but a 9 by 9 clip, and a texture that nothing declares opaque, although its pixels are.
  const std::vector<Case> hidingNothing = {
      {"see-through",
       [&](Overlay& o) {
         o.AddRect(nullptr, whole, {0, 0, 0, 0.5f});
       }},
      {"short of an edge",
       [&](Overlay& o) {
         o.AddRect(nullptr, {0, 0, screen.x, screen.y - 2});
       }},
      {"clipped",
       [&](Overlay& o) {
         o.AddRect(nullptr, whole, Color::kWhite, {0, 0, 1, 1}, Rect{0, 0, 9, 9});
       }},
      {"a picture that may be see-through", [&](Overlay& o) { o.AddRect(a, whole); }},
  };
  for (const Case& c : hidingNothing) {
    Overlay other;
    c.fill(other);
    EXPECT_FALSE(other.CoverStart()) << c.name;
  }
}

/// A camera that sees a cube in the middle of the screen, under a canvas of one plain picture.
struct Covering : testing::Test {
  // Triangle counts tell what a frame drew: 12 for the cube's six faces, 2 for a picture's
  // rectangle. A frame with both gives 14, and one whose camera is hidden gives 2.
  static constexpr int kCube = 12, kPicture = 2;

  /// Drawn in a window's frame.
  int Triangles() { return display.DrawFrame().triangles; }
  // The cube stands in the middle of the screen, so red here means that it shows and another
  // colour means that something lies over it.
  Color32 Middle() {
    const std::shared_ptr<Texture> shot = display.Capture();
    return shot->Pixel(shot->Width() / 2, shot->Height() / 2);
  }

  // Declared before the scene objects, so it is built before they are spawned and destroyed after
  // their references are gone.
  Display display{{.width = 360, .height = 640, .offscreen = true}};
  Ref<SceneObject> camera = Spawn("Camera: {backdrop: Color, backgroundColor: '#000000'}");
  // Without light or fog the cube's pixels are exactly the material's red, which lets a test
  // compare them for equality.
  Ref<SceneObject> cube = Spawn(
      "{position: [0, 0, 10], scale: 3, MeshRenderer: {mesh: cube, material: {lit: false, fog: false, color: "
      "'#ff0000'}}}");
};

TEST_F(Covering, ACameraHiddenByAnOpaquePanelIsNotDrawnAndOneSeenPastAPanelIs) {
  struct Case {
    std::string children;
    bool hides;
  };
  // One panel hides and five do not: half alpha of its own, too small, half alpha from its group,
  // cut by a mask, and turned. The turned one, at double size, still reaches the corners of the
  // screen, but a rotated panel is not taken as a cover.
  const std::vector<Case> cases = {
      {"[{stretch: all, paint: '#00aa00'}]", true},
      {"[{stretch: all, paint: '#00aa0080'}]", false},
      {"[{size: [600, 1000], paint: '#00aa00'}]", false},
      {"[{stretch: all, GroupAlpha: {alpha: 0.5}, children: [{stretch: all, paint: '#00aa00'}]}]", false},
      {"[{size: [300, 300], ClipMask: {}, children: [{size: 2000, paint: '#00aa00'}]}]", false},
      {"[{stretch: all, rotation: [0, 0, 10], scale: 2, paint: '#00aa00'}]", false},
  };
  for (const Case& c : cases) {
    const Ref<SceneObject> canvas = Spawn("Canvas: {}\nstretch: all\nchildren: " + c.children);
    const Color32 middle = Middle();
    EXPECT_EQ(Triangles(), (c.hides ? 0 : kCube) + kPicture) << c.children;
    // Just the hiding case has a colour known in advance: 00aa00 is 0, 170, 0. The others may
    // blend with the cube.
    if (c.hides) {
      EXPECT_EQ(middle, (Color32{0, 170, 0, 255})) << c.children;
    }
    // The canvas has to go before the next case, or its two triangles would be added to that
    // count.
    canvas->DestroyNow();
  }
}

TEST_F(Covering, OnlyASpriteKnownToBeOpaqueHidesTheCamera) {
  const Ref<SceneObject> canvas = Spawn("Canvas: {}\nstretch: all\nchildren: [{stretch: all, Picture: {}}]");
  Picture& picture = *canvas->FindInChildren<Picture>();
  // Both rounds use the same solid blue pixels and differ in the sprite's flag alone, so the flag
  // decides and not the content of the texture.
  for (const bool opaque : {true, false}) {
    picture.sprite =
        std::make_shared<Sprite>(Sprite{.rect = {0, 0, 4, 4},
                                        .texture = std::make_shared<Texture>(4, 4, Color32{0, 0, 255, 255}),
                                        .opaque = opaque});
    (void)Middle();
    EXPECT_EQ(Triangles(), (opaque ? 0 : kCube) + kPicture) << opaque;
  }
}

TEST_F(Covering, ASpritesClearMarginsAreNotDrawnAndChangeNoPixel) {
  // Clear but for columns 2 to 5 of rows 4 to 11, so one clear pixel on each side is kept for the filtering.
  const auto texture = std::make_shared<Texture>(16, 16, Color32{0, 0, 0, 0});
  for (int y = 4; y < 12; ++y) {
    for (int x = 2; x < 6; ++x) texture->SetPixel(x, y, {0, 0, 255, 255});
  }
  const Ref<SceneObject> canvas = Spawn("Canvas: {}\nstretch: all\nchildren: [{size: 320, Picture: {}}]");
  Picture& picture = *canvas->FindInChildren<Picture>();
  // Returns the width that the sprite's vertices span and a capture of the same state, so that
  // geometry and pixels can be compared between two values of `clear`.
  const auto show = [&](Vector4 clear) {
    picture.sprite =
        std::make_shared<Sprite>(Sprite{.rect = {0, 0, 16, 16}, .texture = texture, .clear = clear});
    const Overlay overlay = CollectOverlay();
    // The bounds start far outside any real position and the wrong way round, so the first vertex
    // replaces both.
    float left = 1e9f, right = -1e9f;
    for (const OverlayVertex& vertex : overlay.Vertices()) {
      left = std::min(left, vertex.position.x);
      right = std::max(right, vertex.position.x);
    }
    return std::pair(right - left, display.Capture());
  };
  const auto [wholeWidth, whole] = show({});
  // One clear column goes from the left and nine from the right, which leaves 16 - 1 - 9 = 6
  // columns, 1 to 6: the painted 2 to 5 with one clear column on each side. Three rows go from
  // each end, leaving rows 3 to 12. The width is therefore 320 * 6 / 16 = 120.
  const auto [trimmedWidth, trimmed] = show({1, 3, 9, 3});
  EXPECT_FLOAT_EQ(wholeWidth, 320);
  EXPECT_FLOAT_EQ(trimmedWidth, 320 * 6 / 16.f);
  int worst = 0;
  for (size_t i = 0; i < whole->Pixels().size(); ++i) {
    const Color32 a = whole->Pixels()[i], b = trimmed->Pixels()[i];
    // Keeps the largest difference in red, green or blue over the whole capture, so a single wrong
    // pixel is enough to fail.
    worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
  }
  EXPECT_LE(worst, 1) << "only rounding differs";
  // Two captures that both lacked the picture would also match, so this makes sure that plenty of
  // pure blue was drawn.
  EXPECT_GT(std::ranges::count(trimmed->Pixels(), Color32{0, 0, 255, 255}), 1500);
  // The painted columns end at 5, left of the picture's middle, so the screen's centre falls on
  // clear pixels and the cube shows through.
  EXPECT_EQ(Middle(), (Color32{255, 0, 0, 255})) << "a picture with clear margins hides nothing";
}

TEST_F(Covering, AnOpaquePanelWhosePictureIsNotOnTheDeviceYetHidesNothing) {
  // Four of the bands that a frame sends.
  constexpr int kWidth = 2048, kHeight = 4 * GpuTexture::kPixelsSentPerFrame / kWidth;
  DefineResource("textures/wall.png", Texture(kWidth, kHeight, {0, 0, 255, 255}).EncodePng());
  const Ref<SceneObject> canvas = Spawn("Canvas: {}\nstretch: all\nchildren: [{stretch: all, Picture: {}}]");
  canvas->FindInChildren<Picture>()->sprite = std::make_shared<Sprite>(
      Sprite{.rect = {0, 0, kWidth, kHeight}, .texture = Texture::Load("textures/wall"), .opaque = true});
  // Until the picture is complete it adds no triangles of its own, and it must not hide the camera
  // either, or the screen would be empty.
  EXPECT_EQ(Triangles(), kCube) << "the picture waits for the device, and the cube shows";
  int triangles = kCube;
  // The number of frames is not fixed, since it depends on when the file is decoded, so the loop
  // draws until the count changes and gives up after 30 seconds.
  for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30); triangles == kCube;
       triangles = Triangles()) {
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the wall never showed";
  }
  // The loop ends at the first count other than 12, so this also rules out a frame between the two
  // states that draws both the cube and the picture, 14, or neither, 0.
  EXPECT_EQ(triangles, kPicture);
  EXPECT_EQ(Middle(), (Color32{0, 0, 255, 255}));
}

TEST_F(Covering, AFrameThatMakesRoomForAPictureOfAWholeBandSendsItOnTheNext) {
  // The picture's pixels are one frame's full allowance, so once there is room for it a single
  // frame can send all of it.
  constexpr int kWidth = 2048, kHeight = GpuTexture::kPixelsSentPerFrame / kWidth;
  DefineResource("textures/band.png", Texture(kWidth, kHeight, {0, 0, 255, 255}).EncodePng());
  const Ref<SceneObject> canvas = Spawn("Canvas: {}\nstretch: all\nchildren: [{stretch: all, Picture: {}}]");
  canvas->FindInChildren<Picture>()->sprite = std::make_shared<Sprite>(
      Sprite{.rect = {0, 0, kWidth, kHeight}, .texture = Texture::Load("textures/band"), .opaque = true});
  const int before = DeviceMemoryInUse().textures;
  // Assigned after each pass, so when the count of textures rises and the loop ends, it holds the
  // triangles of the very frame that made the room.
  int triangles = 0;
  for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       DeviceMemoryInUse().textures == before; triangles = Triangles()) {
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the picture never reached the device";
  }
  EXPECT_EQ(triangles, kCube) << "the frame that makes room for the picture sends none of it";
  // The next frame sends the one band and draws the picture at once, which hides the cube.
  EXPECT_EQ(Triangles(), kPicture);
}

TEST_F(Covering, APictureThatNoFrameMadeRoomForFreesItsDecodedPixelsOnceNoFrameAsksForIt) {
  constexpr int kWidth = 2048, kHeight = GpuTexture::kPixelsSentPerFrame / kWidth;
  DefineResource("textures/late.png", Texture(kWidth, kHeight, {0, 0, 255, 255}).EncodePng());
  // Taken before the file is asked for, so that anything above it later belongs to this picture.
  const size_t decodedBefore = DecodedPixels::BytesHeld();
  const Ref<SceneObject> canvas =
      Spawn("Canvas: {}\nstretch: all\nchildren: [{stretch: all, Picture: {}}, {stretch: all, Picture: {}}]");
  const std::vector<Ref<Picture>> pictures = canvas->FindAllInChildren<Picture>();
  ASSERT_EQ(pictures.size(), 2u);
  // Drawn in code, so its room is made at once, and that is all that the frame sends.
  pictures[0]->sprite = std::make_shared<Sprite>(
      Sprite{.rect = {0, 0, kWidth, kHeight},
             .texture = std::make_shared<Texture>(kWidth, kHeight, Color32{0, 255, 0, 255})});
  // Not marked opaque, and neither is the first, so the cube is still counted once both show.
  pictures[1]->sprite = std::make_shared<Sprite>(
      Sprite{.rect = {0, 0, kWidth, kHeight}, .texture = Texture::Load("textures/late")});
  const int before = DeviceMemoryInUse().textures;
  (void)Triangles();
  // The one new texture is the green picture. Its band uses up what the frame may send, so the
  // file's picture gets no room yet.
  ASSERT_EQ(DeviceMemoryInUse().textures, before + 1) << "the file's picture waits for a later frame";
  canvas->SetActive(false);
  for (int frame = 0; frame < 2; ++frame) (void)Triangles();
  // This wait draws no frames, so the two drawn above, without the canvas, must be enough to have
  // the pixels let go.
  for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       DecodedPixels::BytesHeld() > decodedBefore;)
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the decoded pixels stayed";
  canvas->SetActive(true);
  // Each check of the condition draws a frame, which is what moves the loading on. The goal is 12
  // + 2 * 2 = 16 triangles.
  for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       Triangles() != kCube + 2 * kPicture;)
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the picture never showed again";
  // The blue picture is the later child and lies over the green one, so blue proves that the
  // file's picture came back after its pixels were freed.
  EXPECT_EQ(Middle(), (Color32{0, 0, 255, 255}));
}

// A canvas filled by one opaque picture that takes several frames to send, with measures of how
// far it has come. Tests draw frames and watch OnDevice and DecodedBytes, both counted from values
// taken before the picture was asked for.
struct PanelPicture : Covering {
  // Four of the bands that a frame sends, the top one green and the rest blue.
  static constexpr int kWidth = 2048, kHeight = 4 * GpuTexture::kPixelsSentPerFrame / kWidth;
  // Widened to size_t before multiplying, so the product is not computed in int.
  static constexpr size_t kWholeBytes = size_t(kWidth) * kHeight * sizeof(Color32);

  // The body runs after all members are initialised, so the canvas declared below already exists
  // here.
  PanelPicture() {
    Texture painted(kWidth, kHeight, {0, 0, 255, 255});
    const std::vector<Color32> green(size_t(kWidth) * kHeight / 4, {0, 255, 0, 255});
    // Rows count from the bottom, so the top quarter starts at three quarters of the height.
    painted.SetPixels(0, kHeight * 3 / 4, kWidth, kHeight / 4, green);
    DefineResource("textures/tall.png", painted.EncodePng());
    canvas->FindInChildren<Picture>()->sprite = std::make_shared<Sprite>(
        Sprite{.rect = {0, 0, kWidth, kHeight}, .texture = Texture::Load("textures/tall"), .opaque = true});
  }
  // True as soon as the device has room for the picture, which comes before its last band is sent
  // and before it is drawn.
  bool OnDevice() const { return DeviceMemoryInUse().textures > texturesBefore; }
  size_t DecodedBytes() const { return DecodedPixels::BytesHeld() - decodedBefore; }

  // Both baselines must be read before the constructor's body loads the picture. The display
  // belongs to the base class, so it already exists at this point.
  const int texturesBefore = DeviceMemoryInUse().textures;
  const size_t decodedBefore = DecodedPixels::BytesHeld();
  Ref<SceneObject> canvas = Spawn("Canvas: {}\nstretch: all\nchildren: [{stretch: all, Picture: {}}]");
};

TEST_F(PanelPicture, IsNeverHeldDecodedWholeBesideItsRoomOnTheDevice) {
  size_t mostHeld = 0;
  for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       Triangles() != kPicture;) {
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the picture never showed";
    // Measured after each frame from the moment there is room on the device; what is held before
    // that is not limited here.
    if (OnDevice()) mostHeld = std::max(mostHeld, DecodedBytes());
  }
  EXPECT_LE(mostHeld, kWholeBytes / 4) << "no more than a band of it at a time";
  const std::shared_ptr<Texture> shot = display.Capture();
  // The picture fills the screen, so 15/16 of the height falls in its green top quarter and 1/16
  // in the blue below. Bands sent to the wrong place would show here.
  EXPECT_EQ(shot->Pixel(shot->Width() / 2, shot->Height() * 15 / 16), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(shot->Pixel(shot->Width() / 2, shot->Height() / 16), (Color32{0, 0, 255, 255}));
}

TEST_F(PanelPicture, ThatStopsBeingDrawnWhileOnItsWayLeavesTheDeviceAndFreesItsPixelsAtOnce) {
  for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30); !OnDevice();) {
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the picture never reached the device";
    // A picture that has room but is not complete must neither be drawn nor hide the cube, so each
    // frame on the way counts 12.
    EXPECT_EQ(Triangles(), kCube);
  }
  // A band on its way.
  EXPECT_EQ(Triangles(), kCube);
  canvas->SetActive(false);
  // Two frames without the canvas are enough for the device to give up the unfinished picture,
  // which the next line checks.
  for (int frame = 0; frame < 2; ++frame) EXPECT_EQ(Triangles(), kCube);
  EXPECT_FALSE(OnDevice());
  // The band being decoded, if any, goes with its thread.
  for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30); DecodedBytes() > 0;)
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the decoded pixels stayed";
  // Nothing is left on the device or in memory by now, so the picture has to load from its file
  // again from the start.
  canvas->SetActive(true);
  for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       Triangles() != kPicture;) {
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the picture never showed again";
  }
  EXPECT_EQ(Middle(), (Color32{0, 0, 255, 255}));
}

TEST_F(Covering, APictureLoadedAheadReachesTheDeviceWholeBeforeAnyFrameDrawsIt) {
  constexpr int kWidth = 2048, kHeight = 3 * GpuTexture::kPixelsSentPerFrame / kWidth;
  constexpr size_t kWholeBytes = size_t(kWidth) * kHeight * sizeof(Color32);
  DefineResource("textures/early.png", Texture(kWidth, kHeight, {0, 0, 255, 255}).EncodePng());
  // Read before the load is asked for, so that pixels decoded for it count as growth.
  const size_t decodedBefore = DecodedPixels::BytesHeld();
  Texture::LoadAhead("textures/early", false);
  const int before = DeviceMemoryInUse().textures;
  // No canvas exists yet, so the frames drawn here move the loading on without asking for the
  // picture.
  for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       DeviceMemoryInUse().textures == before; (void)Triangles()) {
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the picture never reached the device";
  }
  size_t mostHeld = 0;
  // NextLoadedAhead stays true while the picture is incomplete, and every pass draws one more
  // frame to send more of it.
  for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       Texture::NextLoadedAhead(); (void)Triangles()) {
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the picture never came whole";
    mostHeld = std::max(mostHeld, DecodedPixels::BytesHeld() - decodedBefore);
  }
  EXPECT_LE(mostHeld, kWholeBytes / 3) << "no more than a band of it beside its room";
  const Ref<SceneObject> canvas = Spawn("Canvas: {}\nstretch: all\nchildren: [{stretch: all, Picture: {}}]");
  canvas->FindInChildren<Picture>()->sprite = std::make_shared<Sprite>(
      Sprite{.rect = {0, 0, kWidth, kHeight}, .texture = Texture::Load("textures/early"), .opaque = true});
  // The very first frame with the canvas already shows the picture and hides the cube. Without the
  // load ahead, the first frame would count 12, as for the wall above.
  EXPECT_EQ(Triangles(), kPicture);
  EXPECT_EQ(Middle(), (Color32{0, 0, 255, 255}));
}

}  // namespace
}  // namespace engine
