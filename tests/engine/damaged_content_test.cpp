/*
 * Feeds cut, overwritten and random bytes to the loaders of templates, fonts, sounds, pictures and
 * movies, and checks the message each one gives. Most tests read a good resource, damage a copy in
 * memory and run a table of cases; where bytes must be found by name, they are defined as a
 * resource first. Templates and fonts report by throwing, sounds and movies by returning the
 * problem, and pictures through the log. Whole files run through most of the same checks, so that
 * a loader which refuses everything fails too.
 */
#include "engine/audio/sound_file.h"
#include "engine/io/document.h"
#include "engine/io/resources.h"
#include "engine/render/movie.h"
#include "engine/render/texture.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/glyphs.h"
#include "engine/ui/label.h"
#include "support/damage.h"
#include "support/scene_test.h"

namespace engine {
namespace {

using testing::HasSubstr;

constexpr std::u32string_view kDigits = U"0123456789";

/// Shows its score in the label of that name, and a hint when there is one.
struct ScoreBoard : Component {
  static void Describe(Fields<ScoreBoard>& fields) {
    // Left unset in a template, this field gets the template refused, unlike the optional one
    // below it.
    fields.Add("Score", &ScoreBoard::score);
    fields.Add("Hint", &ScoreBoard::hint).Optional();
  }
  Ref<Label> score;
  Ref<Label> hint;
};

ENGINE_COMPONENT(ScoreBoard)

TEST(DamagedContent, AnInterfaceTemplateThatLacksWhatItsComponentNeedsIsRefusedByLine) {
  const std::string whole = "stretch: all\nScoreBoard: {}\nchildren:\n  - {name: Score, Label: {}}\n";
  const Ref<SceneObject> board = DefineTemplate("damaged/whole", whole);
  EXPECT_TRUE(board->Find<ScoreBoard>()->score);
  // Cut after a line, as a copy that stopped early leaves it: still a template, without its label.
  EXPECT_THAT([&] { DefineTemplate("damaged/cut", whole.substr(0, whole.find("  - "))); },
              testing::ThrowsMessage<ContentError>(HasSubstr("damaged/cut:2: ScoreBoard: Score is unset")));
  // What another template gives it counts, and so does a reference that its own file sets.
  EXPECT_NO_THROW(DefineTemplate("damaged/extended", "extends: damaged/whole\n"));
  // Here no child is called Score, so only the reference written in the field can find the label.
  EXPECT_NO_THROW(DefineTemplate("damaged/named",
                                 "stretch: all\nScoreBoard: {Score: Shown}\nchildren:\n"
                                 "  - {name: Shown, Label: {}}\n"));
}

TEST(DamagedContent, AFontThatCannotDrawIsRefusedByName) {
  const std::string title = ReadResource(FontPath(Font::Title)).value();
  // Overwriting its glyphs keeps the file's shape: only drawing a letter shows the damage.
  std::string blankGlyphs = title;
  // The first quarter survives, and with it the table directory at the head of the file, so the
  // font still opens.
  std::fill(blankGlyphs.begin() + std::ptrdiff_t(title.size() / 4), blankGlyphs.end(), '\xff');
  // The letters vary as well as the bytes: the last case is an undamaged font asked for a
  // character that it lacks.
  const struct {
    const char* damage;
    std::string bytes;
    std::u32string_view letters;
    const char* says;
  } cases[] = {
      {"cut to a half", CutTo(title, title.size() / 2), kDigits, "fonts/damaged.ttf: the file is cut short"},
      {"cut to a tenth", CutTo(title, title.size() / 10), kDigits,
       "fonts/damaged.ttf: the file is cut short"},
      {"cut in its header", CutTo(title, 20), kDigits, "fonts/damaged.ttf: the file is cut short"},
      {"garbage", Garbage(title.size()), kDigits, "fonts/damaged.ttf: not a font"},
      {"glyphs overwritten", blankGlyphs, kDigits, "fonts/damaged.ttf: the font is damaged: it cannot draw"},
      {"whole, without a letter", title, U"0\U0001F600", "fonts/damaged.ttf: the font is damaged"},
  };
  for (const auto& [damage, bytes, letters, says] : cases) {
    SCOPED_TRACE(damage);
    // Each round puts other bytes under the same name, so a check that remembered the first font
    // would give the wrong answer from the garbage case on.
    DefineResource("fonts/damaged.ttf", bytes);
    EXPECT_THAT([&] { CheckFont("fonts/damaged", letters); },
                testing::ThrowsMessage<ContentError>(HasSubstr(says)));
  }
  EXPECT_THAT([] { CheckFont("fonts/none", kDigits); },
              testing::ThrowsMessage<ContentError>(HasSubstr("fonts/none: no such font")));
  for (const Font font : {Font::Body, Font::Title}) EXPECT_NO_THROW(CheckFont(FontPath(font), kDigits));
}

TEST(DamagedContent, ASoundCutShortOrOfNoFormatDoesNotOpenAndSaysWhy) {
  const std::string click = ReadResource("Audios/click", ".wav").value();
  const std::string music = ReadResource("Audios/background", ".ogg").value();
  // The usual size of a wave header: 12 bytes for RIFF, 24 for the format and 8 to open the data.
  // Cut there, the file announces samples and holds none.
  constexpr size_t kWaveHeader = 44;
  // A decoder could play most of these up to the cut. One missing byte at the end of the music
  // must already count as damage.
  const struct {
    const char* damage;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"a wave cut to a half", CutTo(click, click.size() / 2), "the file is cut short"},
      {"a wave of its header alone", CutTo(click, kWaveHeader), "the file is cut short"},
      {"a wave cut in its header", CutTo(click, 30), "the file is cut short"},
      {"an Ogg stream cut to a half", CutTo(music, music.size() / 2), "the file is cut short"},
      {"an Ogg stream short of its last byte", CutTo(music, music.size() - 1), "the file is cut short"},
      {"garbage for a wave", Garbage(click.size()), "not a sound file"},
      {"garbage for an Ogg stream", Garbage(music.size(), 2), "not a sound file"},
      {"whole", click, ""},
      {"whole music", music, ""},
  };
  for (const auto& [damage, bytes, says] : cases) {
    SCOPED_TRACE(damage);
    const SoundFile sound(std::make_shared<const std::string>(bytes));
    // Compared in full, not as a part: a whole file has to give an empty text, which the next line
    // ties to being open.
    EXPECT_EQ(sound.Problem(), says);
    EXPECT_EQ(sound.IsOpen(), sound.Problem().empty());
  }
}

TEST(DamagedContent, AnAtlasPictureCutShortOrOfNoFormatIsOneFaultThatNamesIt) {
  const std::string atlas = ReadResource("UI/Atals/hud", ".png").value();
  const struct {
    const char* path;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"UI/Atals/cut", CutTo(atlas, atlas.size() / 2), "UI/Atals/cut.png: the file is cut short"},
      {"UI/Atals/garbage", Garbage(atlas.size()), "UI/Atals/garbage.png: not a PNG or JPEG picture"},
  };
  for (const auto& [path, bytes, says] : cases) {
    SCOPED_TRACE(path);
    std::vector<std::string> faults;
    // Keeps the text of faults alone, so other lines that loading may log do not disturb the
    // count.
    const int listener = AddLogListener([&](LogLevel level, std::string_view text, std::string_view) {
      if (level == LogLevel::Fault) faults.emplace_back(text);
    });
    DefineResource(std::string(path) + ".png", bytes);
    EXPECT_FALSE(Texture::Load(path));
    // The second load fails as well but must not report again: the list below allows exactly one
    // fault.
    EXPECT_FALSE(Texture::Load(path));
    // The listener refers to this round's list, so it has to go before the list does.
    RemoveLogListener(listener);
    EXPECT_THAT(faults, testing::ElementsAre(HasSubstr(says)));
    // Clears the fault that was expected, so that it is not counted against anything later.
    TakeFaults();
  }
}

TEST(DamagedContent, AMovieCutShortIsKnownByItsBoxes) {
  const std::string movie = ReadResource("let_2", ".mp4").value();
  // An MP4 file is a chain of boxes that each state their size, so even one missing byte leaves
  // the last box longer than what remains.
  for (const size_t size : {movie.size() / 2, movie.size() - 1, size_t{20}}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(MovieFileProblem(CutTo(movie, size)), "the file is cut short");
  }
  // A whole movie gives no value at all, where a whole sound gives an empty text.
  EXPECT_EQ(MovieFileProblem(movie), std::nullopt);
}

}  // namespace
}  // namespace engine
