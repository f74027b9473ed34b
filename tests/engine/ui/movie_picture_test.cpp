/*
 * Plays movies on a canvas and checks what Play answers, when faults come and which pixels are
 * lit. The first two tests use a resource that is no movie: Play accepts it because it exists, and
 * the damage shows once a step tries to open it, which needs the picture to be active. The Shown
 * fixture draws two real movies on an offscreen display, and Lit counts the bright pixels in a
 * capture of it.
 */
#include "engine/ui/movie_picture.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/render/display.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "support/scene_test.h"

namespace engine {
namespace {

/// The lines logged while it lives.
struct HeardLog {
  HeardLog()
      : id(AddLogListener([this](LogLevel level, std::string_view text, std::string_view) {
          if (level >= LogLevel::Error) lines.emplace_back(text);
        })) {}
  ~HeardLog() { RemoveLogListener(id); }
  std::vector<std::string> lines;
  // Declared after lines, so that lines is already built when the listener is registered.
  int id;
};

TEST(MoviePicture, PlaysOnlyAMovieThatExistsAndStopsAtADamagedOneInTheNextStep) {
  DefineResource("movies/unreadable.mp4", "not a movie at all");
  MoviePicture& picture =
      *Spawn("Canvas: {}\nchildren: [{size: 100, MoviePicture: {}}]")->FindInChildren<MoviePicture>();
  {
    const HeardLog log;
    EXPECT_FALSE(picture.Play("movies/absent"));
    EXPECT_THAT(log.lines, testing::ElementsAre(R"(The movie "movies/absent" cannot be played)"));
  }
  EXPECT_EQ(picture.Playing(), "");

  ASSERT_TRUE(picture.Play("movies/unreadable"));
  EXPECT_EQ(picture.Playing(), "movies/unreadable");
  // Covers both calls to Play above: neither the absent movie nor the damaged one has raised a
  // fault yet.
  EXPECT_EQ(TakeFaults(), 0);
  StepFrames(1);
  EXPECT_EQ(TakeFaults(), 1);
  EXPECT_EQ(picture.Playing(), "");
  StepFrames(3);
  EXPECT_EQ(TakeFaults(), 0);
}

TEST(MoviePicture, AHiddenOneOpensNothingAndChecksItsFileWhenShown) {
  DefineResource("movies/unreadable.mp4", "not a movie at all");
  const Ref<SceneObject> canvas =
      Spawn("Canvas: {}\nchildren: [{size: 100, active: false, MoviePicture: {}}]");
  MoviePicture& picture = *canvas->FindInChildren<MoviePicture>(Search::IncludeInactive);
  ASSERT_TRUE(picture.Play("movies/unreadable"));
  StepFrames(3);
  EXPECT_EQ(TakeFaults(), 0) << "nothing is opened while it is hidden";
  picture.Object().SetActive(true);
  StepFrames(1);
  EXPECT_EQ(TakeFaults(), 1);
}

/// Side by side, a movie that loops and one that does not, drawn on a screen of the game's own shape.
struct Shown : testing::Test {
  /// How many pixels inside its rectangle show something bright.
  int Lit(const MoviePicture& picture) {
    const std::shared_ptr<Texture> shot = display.Capture();
    const Rect area = picture.GetRect().CanvasArea();
    // CanvasToScreen answers for a screen twice as wide and high as this display, hence the
    // halves. A picture of size 300 becomes 150 pixels square, and 142 inside the inset: 20164
    // pixels.
    const Vector2 from = CanvasToScreen(area.Min()) / 2, to = CanvasToScreen(area.Max()) / 2;
    int lit = 0;
    constexpr int kInset = 4;
    for (int y = int(from.y) + kInset; y < int(to.y) - kInset; ++y) {
      for (int x = int(from.x) + kInset; x < int(to.x) - kInset; ++x) {
        const Color32 pixel = shot->Pixel(x, y);
        // The brightest channel decides, so plain red counts as lit.
        lit += std::max({pixel.r, pixel.g, pixel.b}) > 100;
      }
    }
    return lit;
  }

  Display display{{.width = 360, .height = 640, .offscreen = true}};
  const Ref<SceneObject> canvas = Spawn(R"(
    Canvas: {}
    children:
      - {name: Loops, size: 300, at: [-180, 0], MoviePicture: {loop: true}}
      - {name: Holds, size: 300, at: [180, 0], MoviePicture: {loop: false}})");
  // These references are taken from canvas, so they must come after it; display comes first and is
  // destroyed last.
  MoviePicture& loops = *canvas->FindChild("Loops")->Find<MoviePicture>();
  MoviePicture& holds = *canvas->FindChild("Holds")->Find<MoviePicture>();
};

TEST_F(Shown, AMovieFillsItsPictureAndStartsOverOnlyWhenItLoops) {
  Spawn("Camera: {backdrop: Color, backgroundColor: '#ff0000'}");
  for (MoviePicture* picture : {&loops, &holds}) ASSERT_TRUE(picture->Play("let_2"));
  // The splash film: its logo and glow show from 0.2 s, and it has faded to black by its end at 2 s. The red
  // under the pictures would be lit too.
  StepSeconds(1);
  EXPECT_GT(Lit(loops), 1000);
  EXPECT_GT(Lit(holds), 1000);
  StepSeconds(2);
  EXPECT_GT(Lit(loops), 1000) << "a second of its second lap";
  EXPECT_EQ(Lit(holds), 0) << "its last picture, all over its rectangle";

  loops.Stop();
  // The camera's red comes through, and 10000 is about half the pixels counted.
  EXPECT_GT(Lit(loops), 10000) << "a stopped movie shows what lies under its clear picture";
}

}  // namespace
}  // namespace engine
