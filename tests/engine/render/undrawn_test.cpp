// What rendering gives the simulation, with no display open.

#include "engine/animation/clip_player.h"
#include "engine/io/document.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/render/camera.h"
#include "engine/render/model.h"
#include "engine/render/movie.h"
#include "engine/render/particles.h"
#include "engine/render/post_model.h"
#include "engine/render/texture.h"
#include "support/scene_test.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Keeps each change of visibility as one sign in order, so a test can tell silence from a change
// there and back.
struct Watcher : Component {
  void WhenVisible() override { heard += '+'; }
  void WhenInvisible() override { heard += '-'; }

  std::string heard;
};

TEST(Camera, ConvertsBetweenWorldViewportAndScreen) {
  const Ref<Camera> camera =
      Spawn("{position: [0, 0, 500000], rotation: [0, 90, 0], Camera: {fieldOfView: 90}}")->Find<Camera>();
  // Looking along +x, the right hand is towards -z. At 160 ahead the view is 180 by 320.
  const Vector3 point{160, 80, 500000 - 45};
  // With a field of view of 90 degrees the half height at 160 ahead is 160, so y is 0.5 + 80 / 320
  // = 0.75. The point lies 45 to the right of a 180 wide view, so x is 0.5 + 45 / 180 = 0.75. The
  // third number is the distance ahead.
  EXPECT_THAT(camera->WorldToViewport(point), IsNear(Vector3{0.75, 0.75, 160}, 0.001));
  // The screen is 720 by 1280, so 540 and 960 are again 0.75 of each side. Floats near 500000 are
  // 0.03125 apart, hence the wider tolerance.
  EXPECT_THAT(camera->ScreenToWorld({540, 960, 160}), IsNear(point, 0.05));
  EXPECT_THAT(camera->ScreenRay({540, 960}).direction, IsNear(Vector3{160, 80, -45}.Normalized(), 0.001));
  EXPECT_LT(camera->WorldToViewport(Vector3{-1, 0, 500000}).z, 0);
}

TEST(Camera, TheMainOneFollowsActivation) {
  // A camera for the Showcase layer alone does not count as the main one, even when there is no
  // other.
  Spawn("Camera: {layers: [Showcase]}");
  EXPECT_FALSE(Camera::Main());
  const Ref<SceneObject> plain = Spawn("Camera: {}");
  const Ref<SceneObject> tagged = Spawn("{tag: MainCamera, Camera: {}}");
  EXPECT_EQ(Camera::Main(), tagged->Find<Camera>());
  // The tag wins only while its object is active; after that the untagged camera takes over.
  tagged->SetActive(false);
  EXPECT_EQ(Camera::Main(), plain->Find<Camera>());
}

TEST(Visibility, EdgesReachDisabledComponentsAndParkingIsSilent) {
  Spawn("Camera: {farClip: 100}");
  const Ref<SceneObject> crate = Spawn("{scale: 10, MeshRenderer: {mesh: cube}}");
  Watcher& watcher = *crate->Add<Watcher>();
  watcher.SetEnabled(false);
  const auto heardAt = [&](Vector3 position) {
    crate->SetPosition(position);
    StepFrames(2);
    return std::exchange(watcher.heard, {});
  };
  // The crate reaches 5 to each side of its centre, so its near face is at 101 here, past the far
  // plane at 100, and at 99 in the next line, inside it.
  EXPECT_EQ(heardAt({0, 0, 106}), "");
  EXPECT_EQ(heardAt({0, 0, 104}), "+");
  EXPECT_EQ(heardAt({0, 0, 50}), "");
  // The view is taller than it is wide, so an offset of 30 leaves it sideways but not upwards.
  EXPECT_EQ(heardAt({30, 0, 50}), "-");
  EXPECT_EQ(heardAt({0, 30, 50}), "+");

  crate->Find<Renderer>()->SetEnabled(false);
  EXPECT_EQ(heardAt({0, 0, 50}), "-");
  crate->Find<Renderer>()->SetEnabled(true);
  EXPECT_EQ(heardAt({0, 0, 50}), "+");
  // Deactivating a visible object reports nothing, and it comes back counted as unseen. Put behind
  // the camera, it therefore has no change to report; a '-' here would mean that the old state had
  // been kept.
  crate->SetActive(false);
  crate->SetActive(true);
  EXPECT_EQ(heardAt({0, 0, -50}), "");
}

TEST(Material, AnOwnCopyLeavesTheSharedOneAlone) {
  DefineResource("materials/glass.yaml", "{_Alpha: 1, _TintColor: '#ff0000'}");
  const Ref<SceneObject> pane =
      DefineTemplate("pane", "MeshRenderer: {mesh: quad, material: materials/glass}");
  const Ref<SceneObject> first = Instantiate(pane);
  Material& own = first->Find<Renderer>()->OwnMaterial();
  own.SetFloat("_Alpha", 0.5);
  // The copy is made while the alpha is 0.5. The change to 0.25 that follows must not reach it, so
  // the two cannot share one material.
  const Ref<SceneObject> copy = Instantiate(first);
  own.SetFloat("_Alpha", 0.25);

  // The tint takes its colour from _TintColor and its alpha from _Alpha. At 0.25 the own material
  // is in the transparent queue, while the shared one, still at 1, stays opaque.
  EXPECT_EQ(own.Tint(), (Color{1, 0, 0, 0.25}));
  EXPECT_EQ(own.Queue(), Material::kTransparentQueue);
  EXPECT_EQ(copy->Find<Renderer>()->SharedMaterial()->GetFloat("_Alpha"), 0.5);
  EXPECT_EQ(Material::Load("materials/glass")->Queue(), Material::kOpaqueQueue);
  EXPECT_FALSE(own.Has("_WaveOffset"));
}

TEST(Particles, PlayOutByTheClockAndTakeTheirObjectWithThem) {
  // The root emits for 0.5 and its longest particle lives 0.5, so it is over by 1. The child's
  // burst comes at 1 and lives for 1, so the whole effect lasts until 2.
  const Ref<SceneObject> effect = Spawn(R"(
    Particles: {duration: 0.5, rate: 10, lifetime: [0.1, 0.5], destroyWhenDone: true}
    children: [{name: Late, Particles: {delay: 1, duration: 0.1, burst: 3, lifetime: 1}}])");
  const Ref<Particles> particles = effect->Find<Particles>();
  StepSeconds(0.25);
  // Playing what already plays must not start it again, so the time stays at 0.25.
  particles->Play();
  EXPECT_NEAR(particles->Time(), 0.25, 0.02);
  StepSeconds(0.7);
  EXPECT_TRUE(particles->IsPlaying());
  // The clock is now at 1.85: the root is over, but its object must still stand for the child's
  // burst. The next step, to 2.05, passes the end of that too.
  StepSeconds(0.9);
  EXPECT_FALSE(particles->IsPlaying());
  StepSeconds(0.2);
  EXPECT_FALSE(effect);
}

TEST(Model, SharedClipsComeFirstAndDriveAFreshCopy) {
  // The clip file is the same strip with its clip renamed, and the model lists that file in its
  // scene's extras, so the player holds "Shared" from there and "Lean" of its own.
  DefineResource("clips/posts.glb", PostGlb("\"Lean\"", "\"Shared\""));
  DefineResource("models/post.glb", PostGlb("\"clips\": []", "\"clips\": [\"clips/posts\"]"));
  const Ref<SceneObject> post = Instantiate(DefineTemplate("post", "model: post"));
  ClipPlayer& player = *post->Find<ClipPlayer>();
  ASSERT_EQ(player.ClipCount(), 2);
  EXPECT_EQ(player.DefaultState()->name, "Shared");
  player.Sample("Shared", 0.5);
  // Halfway through the clip glTF's x is -3; it reads as 3 here because loading mirrors that axis.
  EXPECT_THAT(post->FindChild("Foot/Tip")->Position(), IsNear(Vector3{3, 10, 0}, 0.001));
  EXPECT_EQ(post->FindInChildren<SkinnedRenderer>()->bones.at(1), post->FindChild("Foot/Tip"));
}

TEST(Model, MalformedFilesAreNamed) {
  // Each case breaks one thing: the file is empty or cut short, or a count, offset or reference is
  // wrong. A count of 3 leaves index 3 without a vertex. Offset 8 reads the positions' floats as
  // indices, where the upper half of -1 becomes 49024. The child 0 makes "Foot" its own parent,
  // and the last case lists the model itself as its source of clips.
  const std::string damaged[] = {"",
                                 PostGlb().substr(0, 300),
                                 PostGlb().substr(0, PostGlb().size() - 4),
                                 PostGlb("\"count\": 4", "\"count\": 4000"),
                                 PostGlb("\"count\": 4", "\"count\": 3"),
                                 PostGlb("\"byteOffset\": 48", "\"byteOffset\": 8"),
                                 PostGlb("\"indices\": 1", "\"indices\": 99"),
                                 PostGlb("\"children\": [1]", "\"children\": [0]"),
                                 PostGlb("\"joints\": [0, 1]", "\"joints\": [0, 9]"),
                                 PostGlb("\"material\": 0", "\"material\": 1"),
                                 PostGlb("\"sampler\": 0", "\"sampler\": 2"),
                                 PostGlb("\"output\": 6", "\"output\": 0"),
                                 PostGlb("\"clips\": []", "\"clips\": [\"models/bad\"]")};
  for (const std::string& bytes : damaged) {
    DefineResource("models/bad.glb", bytes);
    EXPECT_THAT([] { Model::Load("models/bad"); }, ThrowsMessage<ContentError>(HasSubstr("models/bad.glb")))
        << "case " << &bytes - damaged;
  }
}

TEST(Texture, SurvivesPngAndNamesADamagedFile) {
  Texture picture(2, 3, {1, 2, 3, 255});
  picture.SetPixel(1, 0, {200, 100, 50, 25});
  const std::string png = picture.EncodePng();
  EXPECT_EQ(Texture::FromImage(png)->Pixels(), picture.Pixels());
  for (const std::string& bytes : {std::string("text"), png.substr(0, png.size() / 2)}) {
    EXPECT_THAT([&] { Texture::FromImage(bytes, "a.png"); }, ThrowsMessage<ContentError>(HasSubstr("a.png")));
  }
}

TEST(Texture, RefusesToDecodeMorePixelsThanTheGameCanUse) {
  std::string png = Texture(2, 2).EncodePng();
  const auto announce = [&](uint32_t width, uint32_t height) {
    // The header's width and height follow the signature and the chunk's length and name.
    for (int byte = 0; byte < 4; ++byte) {
      png[16 + byte] = static_cast<char>(width >> (24 - 8 * byte));
      png[20 + byte] = static_cast<char>(height >> (24 - 8 * byte));
    }
    return png;
  };
  // 4097 * 4096 is one column over the limit. The next size, 4096 * 4096, is allowed and fails
  // only later, since the data behind the header is still that of a 2 by 2 picture.
  EXPECT_THAT([&] { Texture::FromImage(announce(4097, 4096)); },
              ThrowsMessage<ContentError>(HasSubstr("too large")));
  EXPECT_THAT([&] { Texture::FromImage(announce(4096, 4096)); },
              ThrowsMessage<ContentError>(HasSubstr("damaged")));
}

TEST(Texture, ReadsJpegsWhoseTablesAreChecked) {
  // Made by an ordinary encoder, with chroma at half and at full resolution.
  for (const char* name : {"jpeg_420", "jpeg_444"}) {
    const std::string bytes = ReadFile(std::string("tests/fuzz/seeds/picture/") + name).value_or("");
    const auto picture = Texture::FromImage(bytes, name);
    // Neither 17 nor 13 is a multiple of the 8 or 16 pixels that JPEG codes at once, so the blocks
    // at the edges are only partly used.
    EXPECT_EQ(picture->Size(), Vector2(17, 13)) << name;
    EXPECT_THAT([&] { Texture::FromImage(bytes.substr(0, 200), name); },
                ThrowsMessage<ContentError>(HasSubstr(name)));
  }
  // The decoder would overrun its tables on these.
  for (const char* name : {"jpeg_huffman_table_too_long", "jpeg_scan_of_a_missing_table"}) {
    const std::string bytes = ReadFile(std::string("tests/fuzz/seeds/picture/") + name).value_or("");
    EXPECT_THAT([&] { Texture::FromImage(bytes, name); },
                ThrowsMessage<ContentError>(HasSubstr("not a PNG or JPEG")));
  }
}

TEST(Texture, ABlockIsCopiedRowByRowAndClampedToTheEdges) {
  // Each pixel carries its own place: red is x, green is y.
  Texture picture(3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) picture.SetPixel(x, y, {uint8_t(x), uint8_t(y), 0, 255});
  }
  const std::unique_ptr<Texture> block = picture.Block(1, -1, 3, 3);
  ASSERT_EQ(block->Size(), Vector2(3, 3));
  // Columns 1, 2, 2 (past the right edge) of rows 0 (below the bottom), 0 and 1.
  const int columns[] = {1, 2, 2}, rows[] = {0, 0, 1};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(block->Pixel(x, y), (Color32{uint8_t(columns[x]), uint8_t(rows[y]), 0, 255}))
          << x << ", " << y;
    }
  }
}

TEST(Movie, EndsByTheClockOnce) {
  int ends = 0;
  // A movie that cannot be found is refused at once and its callback never runs; the single end
  // counted below belongs to the second call alone.
  EXPECT_FALSE(PlayMovie("missing", {.whenDone = [&] { ++ends; }}));
  ASSERT_TRUE(PlayMovie("let_2.mp4", {.whenDone = [&] { ++ends; }}));
  StepSeconds(1.9);
  EXPECT_TRUE(IsMoviePlaying());
  StepSeconds(0.3);
  // The movie ended by itself between 1.9 and 2.2 seconds, so stopping it now must not report a
  // second end.
  StopMovie();
  EXPECT_EQ(ends, 1);
}

TEST(Movie, AnUnreadableOneEndsInTheStepAfterItStarted) {
  DefineResource("movies/damaged.mp4", "not a movie at all");
  int ends = 0;
  // Starting succeeds because the file exists. That it cannot be read shows in the next step, as
  // one fault and one call of whenDone, so a game waiting for the end is not left hanging.
  ASSERT_TRUE(PlayMovie("movies/damaged", {.whenDone = [&] { ++ends; }}));
  StepFrames(1);
  EXPECT_FALSE(IsMoviePlaying());
  EXPECT_EQ(ends, 1);
  StepFrames(1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(TakeFaults(), 1);
}

}  // namespace
}  // namespace engine
