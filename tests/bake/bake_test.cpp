/*
 * Bakes small content folders and checks what gets made, reused, removed, listed and refused.
 * Run() uses a toy baker that copies text, so reuse and digests can be watched without real media,
 * while ErrorsFor() puts the real bakers to work on a fresh source folder. Order matters within a
 * test: a run builds on the output, the digest list and the cache that earlier runs left, and the
 * counts in its Report tell which of them it used.
 */
#include "bake/bake_fixture.h"
#include "bake/program.h"
#include "engine/io/document.h"

namespace tamber::bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Bakes each "x.in" to "x.out", or to the path that follows ">" in it; "!" makes it fail.
std::vector<Job> PlanEchoes(const Path& source) {
  std::vector<Job> jobs;
  for (const Path& file : FilesUnder(source, ".in")) {
    const std::string name = ResourceName(file, source);
    // Planning reads no file; the text is read when the job runs. The captures are copies, since
    // file and name are gone by then.
    jobs.push_back({name, {file}, [=]() -> Outputs {
                      const std::string text = ReadBytes(file);
                      // A ContentError becomes one line of the report's errors with the job's name
                      // in front, here "a: spoilt".
                      if (text == "!") throw engine::ContentError("spoilt");
                      // The text is written whole, so ">a.out" goes to a.out with its ">" still in
                      // it.
                      return {{text.starts_with('>') ? text.substr(1) : name + ".out", text}};
                    }});
  }
  return jobs;
}

class Baking : public BakeFixture {
 protected:
  // Hands over the baker anew each time, so a test can change its version between two runs.
  Report Run() { return Bake({baker}, settings); }

  Baker baker{.folder = "echo", .plan = PlanEchoes, .version = "1"};
};

TEST_F(Baking, RedoesOnlyWhatChanged) {
  // Clears the path in the settings, which leaves the bake without a cache. With one, the output
  // deleted below would come back as fromCache and not count as baked.
  settings.cache.clear();
  Author("a.in", "one");
  Author("深/b c.in", "two");
  EXPECT_EQ(Run().baked, 2);

  Author("a.in", "one");
  EXPECT_EQ(Run().baked, 0) << "the same bytes, newly written";

  Author("a.in", "uno");
  EXPECT_EQ(Run().baked, 1);
  EXPECT_EQ(Baked("a.out"), "uno");

  // A missing output is reason enough to redo its job, though the source is unchanged.
  remove(settings.output / "深/b c.out");
  EXPECT_EQ(Run().baked, 1);
  EXPECT_EQ(Baked("深/b c.out"), "two");

  // A new version redoes both jobs, though no source has changed.
  baker.version = "2";
  EXPECT_EQ(Run().baked, 2);
}

TEST_F(Baking, RemovesItsOwnStaleFilesAndNoOthers) {
  Author("a.in", "one");
  Run();
  WriteAtomically(settings.output / "notes.txt", "mine");
  // After the rename no job makes a.out any more, so the next run removes it. No job ever made
  // notes.txt, so it must stay.
  rename(settings.source / "a.in", settings.source / "b.in");

  EXPECT_EQ(Run().removed, 1);
  EXPECT_FALSE(IsBaked("a.out"));
  EXPECT_TRUE(IsBaked("b.out"));
  EXPECT_TRUE(IsBaked("notes.txt"));
}

TEST_F(Baking, AFailedJobKeepsItsOutputStopsNoOtherAndFailsAgain) {
  Author("a.in", "one");
  Run();
  Author("a.in", "!");
  Author("b.in", "two");

  EXPECT_THAT(Run().errors, ElementsAre("a: spoilt"));
  EXPECT_EQ(Baked("a.out"), "one");
  EXPECT_EQ(Baked("b.out"), "two");
  // The failure is not remembered as work done: a run with the same source tries again and reports
  // it again.
  EXPECT_THAT(Run().errors, ElementsAre("a: spoilt"));
}

/// What `sha256sum -c` says of the output folder's digest list: empty when every file matches.
std::string Mismatches(const Path& output) {
  try {
    // The folder goes in as $0 instead of being pasted into the command, so a space or quote in
    // its path needs no escaping. With --quiet only files that do not match are printed.
    RunProgram({"sh", "-c", "cd \"$0\" && sha256sum --check --quiet digests.sha256", output.string()});
    return "";
  } catch (const engine::ContentError& error) {
    // sha256sum exits with an error on a mismatch, so RunProgram throws, and its message carries
    // the lines that name the files.
    return error.what();
  }
}

TEST_F(Baking, ListsTheDigestOfEachFileAsItWasBaked) {
  Author("a.in", "one");
  Author("深/b c.in", "two");
  Author("gone.in", "three");
  Run();
  // Two spaces between digest and path are the form that sha256sum reads back. The paths come in
  // sorted order.
  EXPECT_THAT(
      Baked("digests.sha256"),
      testing::MatchesRegex("[0-9a-f]{64}  a\\.out\n[0-9a-f]{64}  gone\\.out\n[0-9a-f]{64}  深/b c\\.out\n"));
  EXPECT_EQ(Mismatches(settings.output), "");

  // A reused bake keeps the digest of what it made, so a byte changed since is found.
  const std::string listed = Baked("digests.sha256");
  // As long as the "one" it replaces, so the size alone would not give the change away.
  WriteAtomically(settings.output / "a.out", "onf");
  // The altered a.out still counts as up to date; it is the check against the list that finds it.
  EXPECT_EQ(Run().upToDate, 3);
  EXPECT_EQ(Baked("digests.sha256"), listed);
  EXPECT_THAT(Mismatches(settings.output), HasSubstr("a.out: FAILED"));

  // A failed job keeps its file and its digest; a file that no job makes leaves the list.
  Author("a.in", "!");
  remove(settings.source / "gone.in");
  Run();
  EXPECT_THAT(Baked("digests.sha256"), HasSubstr("  a.out\n"));
  EXPECT_THAT(Baked("digests.sha256"), HasSubstr("  gone.out\n")) << "nothing is removed while a job fails";
  // With a mended no job fails, so gone.out, whose source was deleted above, now leaves the list.
  Author("a.in", "uno");
  Run();
  EXPECT_EQ(Mismatches(settings.output), "");
  EXPECT_THAT(Baked("digests.sha256"), testing::Not(HasSubstr("gone.out")));
}

TEST_F(Baking, BakesAgainWhatTheDigestListNoLongerVouchesFor) {
  Author("a.in", "one");
  Author("b.in", "two");
  Run();
  WriteAtomically(settings.output / "digests.sha256", "");
  WriteAtomically(settings.output / "a.out", "onf");
  const Report report = Run();
  EXPECT_EQ(report.upToDate + report.fromCache, 2) << "with nothing to vouch for a file, it is made anew";
  // With the sum above this means that both files came from the cache, the intact b.out included.
  EXPECT_EQ(report.upToDate, 0);
  EXPECT_EQ(Baked("a.out"), "one");
  EXPECT_EQ(Mismatches(settings.output), "");
}

TEST_F(Baking, RefusesAnOutputThatIsTakenOrOutside) {
  Author("a.in", "one");
  Run();
  // b claims a path that a already makes, and c one above the output folder. Both are refused, and
  // a's file stays as it was.
  Author("b.in", ">a.out");
  Author("c.in", ">../escaped");

  EXPECT_THAT(Run().errors, ElementsAre("b: a.out is also made from a", HasSubstr("outside")));
  EXPECT_EQ(Baked("a.out"), "one");
  EXPECT_FALSE(IsBaked("../escaped"));
}

TEST_F(Baking, AnotherCheckoutTakesResultsFromTheCacheUnlessItIsDamaged) {
  // The length is given because the text holds a zero byte, at which the string would otherwise
  // end. The spaces, line ends and the byte 0xff show that contents pass through the cache
  // unchanged.
  const std::string bytes(" \n1 x\n\0\xff", 8);
  Author("a.in", bytes);
  Run();

  // Source and output move but the cache stays, so a hit must not depend on where the checkout
  // lies.
  settings.source = scratch / "second/content";
  settings.output = scratch / "second/out";
  Author("a.in", bytes);
  EXPECT_EQ(Run().fromCache, 1);
  EXPECT_EQ(Baked("a.out"), bytes);

  // Every entry loses its last byte. The bake must notice and make the file again instead of
  // handing out the short one.
  for (const Path& entry : FilesUnder(settings.cache)) resize_file(entry, file_size(entry) - 1);
  // A fresh output folder, so that nothing in it can count as up to date and the cache has to be
  // asked.
  settings.output = scratch / "third";
  EXPECT_EQ(Run().baked, 1);
  EXPECT_EQ(Baked("a.out"), bytes);
}

TEST_F(Baking, TextLandsAtItsResourcePath) {
  // Files under templates and resources lose that first folder, while scenes and data keep theirs.
  // The text "{[" would not parse as YAML, which shows that a .txt is taken as it is.
  EXPECT_THAT(ErrorsFor({{"templates/障碍物/x.yaml", "a: 1"},
                         {"scenes/game.yaml", "b: 2"},
                         {"data/items.xml", "<items/>"},
                         {"resources/Config/names.txt", "{["}}),
              IsEmpty());
  EXPECT_EQ(Baked("障碍物/x.yaml"), "a: 1");
  // fonts/body.ttc has no source among the files above, yet the real bakers still make it.
  for (const char* file : {"scenes/game.yaml", "data/items.xml", "Config/names.txt", "fonts/body.ttc"}) {
    EXPECT_TRUE(IsBaked(file)) << file;
  }
}

TEST_F(Baking, ABadSourceIsNamedWithItsLineAndField) {
  const std::string dot = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"/>)";
  const std::string score =
      "X:1\nT:\nN:loop 64 beats\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\n%%MIDI program 12\nCDEF|\n";
  // A resource's name ignores case and extension, so panels/a.yaml collides with resources/A.txt.
  // The borders 5 and 5 on opposite sides need 10 units, more than the 8 there are.
  const std::pair<std::map<Path, std::string>, std::string> cases[] = {
      {{{"panels/a.yaml", "a: 1\nb: }\n"}}, "panels/a.yaml:2: "},
      {{{"data/a.xml", "<a>\n<b>\n</a>"}}, "data/a.xml:3: "},
      {{{"panels/a.yaml", ""}, {"resources/A.txt", ""}}, "the resource \"a\" is also made from"},
      {{{"sprites/x/a.svg", "<svg>\n<symbol id='b'/></svg>"}}, "a.svg:2: viewBox: "},
      {{{"sprites/x/a.svg", "<svg viewBox='0 0 8 8' data-border='5 0 5 0'/>"}}, "a.svg:1: data-border: "},
      {{{"sprites/x/a.svg", dot}, {"sprites/y/a.svg", dot}}, "y/a.svg:1: a: this sprite is also in"},
      {{{"audio/a.yaml", "pop:\n  - {sox: synth 1, gian: 2}"}}, "a.yaml:2: gian: unknown field"},
      {{{"audio/a.yaml", "pop:\n  - synth 0.1 sine 440\n  - synth 0.1 kazoo"}}, "a.yaml:3: pop: sox failed"},
      {{{"audio/MusicData.txt", "quiet:\n\njump:hop"}}, "MusicData.txt:3: jump: there is no clip \"hop\""},
      {{{"audio/a.abc", score + "CDE|CDEF|\n"}}, "a.abc:10: "},
      {{{"audio/a.abc", score}}, "N: the loop lasts 32.0 s"},
  };
  // ElementsAre with one matcher also demands that the fault gives one error and no others in its
  // wake.
  for (const auto& [files, expected] : cases) EXPECT_THAT(ErrorsFor(files), ElementsAre(HasSubstr(expected)));
}

TEST_F(Baking, RefusesASoundThatWouldThumpBuzzOrRumbleNamingItsRecipe) {
  const std::pair<std::string, std::string> cases[] = {
      {"pop:\n  - synth 0.2 sawtooth 400/250", "a.yaml:2: pop: \"sawtooth 400/250\": sox draws"},
      {"pop:\n  - synth 0.3 sine 300 gain -12 dcshift 0.4", "a.yaml:2: pop: its offset is"},
      {"pop:\n  - synth 0.3 sine 300 gain 6", "a.yaml:2: pop: it clips: "},
      {"pop:\n  - synth 0.5 sine 10", "a.yaml:2: pop: it is nearly silent above 80 Hz"},
  };
  for (const auto& [recipe, expected] : cases) {
    EXPECT_THAT(ErrorsFor({{"audio/a.yaml", recipe}}), ElementsAre(HasSubstr(expected))) << recipe;
  }
  // The counterpart of the first case: a sawtooth may glide when written with "-", and a sine may
  // use the "/" that was refused for the sawtooth.
  EXPECT_THAT(
      ErrorsFor({{"audio/a.yaml", "pop:\n  - synth 0.2 sawtooth 400-250\n  - synth 0.2 sine 400/250"}}),
      IsEmpty());
}

TEST(RunProgram, PassesWordsAsTheyAreAndReportsFailure) {
  // The words reach the program without a shell in between, which would have run the $(echo a) and
  // expanded the star.
  EXPECT_EQ(RunProgram({"printf", "%s", "$(echo a); 'b' *"}), "$(echo a); 'b' *");
  EXPECT_THROW(RunProgram({"false"}), engine::ContentError);
  // A program that cannot be started gives the same kind of error as one that exits with a
  // failure.
  EXPECT_THROW(RunProgram({"no-such-program"}), engine::ContentError);
}

}  // namespace
}  // namespace tamber::bake
