/*
 * Checks the base layer: rotations, rounding, curves, random numbers, the calendar, the log file
 * and the console. The maths tests compare plain values. The log tests write to one path in the
 * data folder and read the file back, while the console tests swap the process's own standard
 * error. Limits, signal handlers and descriptors belong to the whole process, so each test that
 * changes them has to put them back.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/core/console.h"
#include "engine/core/environment.h"
#include "engine/io/files.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/random.h"
#include "support/scene_test.h"

namespace engine {
namespace {

TEST(Rotations, AreLeftHandedAndTurnAboutZThenXThenY) {
  EXPECT_THAT(Quaternion::Euler(0, 90, 0) * Vector3::kForward, IsNear(Vector3::kRight, 1e-5f));
  EXPECT_THAT(Quaternion::Euler(90, 0, 0) * Vector3::kForward, IsNear(Vector3::kDown, 1e-5f));
  // Shows the order: the turn about z takes right to up, the one about x takes up to forward, and
  // the one about y takes forward to right. Another order would end elsewhere.
  EXPECT_THAT(Quaternion::Euler(90, 90, 90) * Vector3::kRight, IsNear(Vector3::kRight, 1e-5f));
  EXPECT_THAT(Quaternion::LookRotation({1, 0, 0}).EulerAngles(), IsNear((Vector3{0, 90, 0}), 1e-3f));
  // Angles come back between 0 and 360, so 300 stays 300 and not -60. At x = 90 the turns about y
  // and z share an axis, and the whole turn has to be given to y.
  for (const Vector3 angles : {Vector3{10, 200, 350}, Vector3{300, 0, 45}, Vector3{90, 30, 0}}) {
    EXPECT_THAT(Quaternion::Euler(angles).EulerAngles(), IsNear(angles, 0.01f));
  }
}

TEST(Rotations, DegenerateInputsStayFinite) {
  // A quaternion of zeros turns nothing, instead of collapsing the vector to zero.
  EXPECT_EQ(Quaternion::kZero * Vector3::kUp, Vector3::kUp);
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::kZero) == Quaternion::kIdentity);
  EXPECT_THAT(Quaternion::LookRotation(Vector3::kUp) * Vector3::kForward, IsNear(Vector3::kUp, 1e-5f));
  // Opposite vectors have a zero cross product, so the axis of the half turn must be picked some
  // other way.
  EXPECT_THAT(Quaternion::FromTo(Vector3::kUp, Vector3::kDown) * Vector3::kUp, IsNear(Vector3::kDown, 1e-5f));
  // The short way from 350 to 30 is 40 degrees through 0, so its middle is 10, not 190.
  EXPECT_NEAR(Lerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 30, 0), 0.5f).EulerAngles().y, 10,
              1e-3f);
}

TEST(Numbers, RoundTiesToEvenAndSaturate) {
  EXPECT_EQ(RoundToInt(2.5), 2);
  EXPECT_EQ(RoundToInt(3.5), 4);
  // A plain cast of a value outside the range of int, or of NaN, is undefined in C++.
  EXPECT_EQ(ToInt(1e20), 2147483647);
  EXPECT_EQ(ToInt(std::nan("")), 0);
  // 0.5 * 255 is 127.5, a tie that goes to the even 128. The channels 2 and -1 are clamped to 255
  // and 0.
  EXPECT_TRUE(Color32::From({0.5f, 2, -1, 1}) == (Color32{128, 255, 0, 255}));
}

TEST(Curves, FollowTangentsAndWrap) {
  Curve curve = Curve::Linear(1, 10, 3, 30);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 15);
  EXPECT_FLOAT_EQ(curve.Evaluate(9), 30);
  curve.postWrap = WrapMode::PingPong;
  // Half a unit past the last key, PingPong runs back to 2.5 and reads 25, while Loop starts over
  // at 1.5 and reads 15.
  EXPECT_FLOAT_EQ(curve.Evaluate(3.5f), 25);
  curve.postWrap = WrapMode::Loop;
  EXPECT_FLOAT_EQ(curve.Evaluate(3.5f), 15);
}

TEST(RandomNumbers, IntegersLeaveOutTheUpperBound) {
  std::set<int> seen;
  // With 200 draws from four values, missing one of them is practically impossible.
  for (int i = 0; i < 200; ++i) seen.insert(Random().Int(-1, 3));
  EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1, 2));
}

TEST(Calendar, CountsTicksFromYearOneAndReadsItsOwnText) {
  EXPECT_EQ(DateTime::From(1970, 1, 1).ticks, 719'162 * TimeSpan::kTicksPerDay);
  // Two seconds before March in a leap year, so the step crosses the day and the month. That 1
  // March is a Friday, day 5 when Sunday is 0.
  SetCalendar(DateTime::From(2024, 2, 29, 23, 59, 59));
  StepSeconds(2);
  EXPECT_EQ(DateTime::Now().Format(), "2024-03-01 00:00:01");
  EXPECT_EQ(DateTime::Now().DayOfWeek(), 5);
  EXPECT_TRUE(DateTime::Parse("2024-03-01 00:00:01") == DateTime::Now());
  EXPECT_TRUE(DateTime::Parse("12/25/2018") == DateTime::From(2018, 12, 25));
  for (const char* bad : {"", "2023-02-29", "2024-13-01", "2024-01-01 24:00", "2024-01-01x", "-1-1-1"}) {
    EXPECT_FALSE(DateTime::Parse(bad)) << bad;
  }
}

TEST(LogFile, FoldsRepeatsAndStaysSmall) {
  const std::string path = Env().dataFolder + "/engine.log";
  OpenLogFile(path);
  // The two lines alternate, so comparing each only with the one before it would fold nothing.
  for (int i = 0; i < 5000; ++i) LogInfo(i % 2 ? "tick" : "tock");
  EXPECT_LT(std::filesystem::file_size(path), 100u);
  // About 5 MB goes in and at most 2.2 MB may remain in both files. The size of the .old file is
  // read without an error code, so this also throws if no such file was made.
  for (int i = 0; i < 5000; ++i) LogInfo(std::to_string(i) + std::string(1000, '.'));
  EXPECT_LT(std::filesystem::file_size(path) + std::filesystem::file_size(path + ".old"), 2'200'000u);
}

TEST(LogFile, AStartKeepsWhatTheLogHeldEvenWhenTheLastGameWroteNothing) {
  const std::string path = Env().dataFolder + "/engine.log";
  // An empty log is what a game on a full disk leaves.
  for (const std::string held : {"0 info: the last game\n", ""}) {
    SCOPED_TRACE(held);
    ASSERT_TRUE(WriteFile(path, held));
    ASSERT_TRUE(WriteFile(path + ".old", "0 info: a game before\n"));
    OpenLogFile(path);
    // Told apart, as a line seen lately is only counted.
    const std::string line = "this game's line after " + std::to_string(held.size()) + " bytes";
    LogError(line);
    const std::string now = ReadFile(path).value_or("");
    EXPECT_TRUE(now.starts_with(held)) << now;
    EXPECT_THAT(now, testing::HasSubstr(line));
    // Opening the log must append, not move it aside: that would replace the older log, in the
    // worst case with an empty one.
    EXPECT_EQ(ReadFile(path + ".old"), "0 info: a game before\n");
  }
}

TEST(LogFile, ALineThatTheDiskRefusesIsLostAloneAndTheNextOneLands) {
  const std::string path = Env().dataFolder + "/engine.log";
  OpenLogFile(path);
  // A limit on the size of files stands in for a full disk.
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  // The limit equals the present size, so any further byte is refused. The hard limit stays as it
  // was, since an ordinary process cannot raise it again.
  const rlimit full{std::filesystem::file_size(path), limit.rlim_max};
  // Writing past the limit raises this signal, which ends the process by default. Ignored, it
  // leaves the write to fail with an error.
  const auto oversize = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  LogError("a line while the disk is full");
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  std::signal(SIGXFSZ, oversize);
  LogError("a line once there is room again");
  const std::string held = ReadFile(path).value_or("");
  EXPECT_THAT(held, testing::Not(testing::HasSubstr("while the disk is full")));
  EXPECT_THAT(held, testing::HasSubstr("once there is room again"));
}

/// Standard error, pointed elsewhere while it lives.
class StandardErrorAt {
 public:
  /// Closed when `file` is null.
  explicit StandardErrorAt(const char* file) {
    std::fflush(stderr);
    if (file) {
      const int descriptor = open(file, O_WRONLY);
      dup2(descriptor, STDERR_FILENO);
      close(descriptor);
    } else {
      close(STDERR_FILENO);
    }
  }
  ~StandardErrorAt() {
    // The stream remembers a failed write, and later tests would still find the error set.
    std::clearerr(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
  }

 private:
  // Initialised before the constructor's body runs, so it holds the original stream and not the
  // redirected one.
  int saved = dup(STDERR_FILENO);
};

TEST(Console, AFullOrClosedConsoleLosesItsLinesAndTheProgramGoesOn) {
  // /dev/full refuses each write for lack of space; null gives a closed descriptor instead.
  for (const char* console : {"/dev/full", static_cast<const char*>(nullptr)}) {
    const StandardErrorAt redirected(console);
    EXPECT_NO_THROW(Print(stderr, "a notice for nobody: {}\n", 1));
    EXPECT_NO_THROW(ReportFault("a fault for nobody"));
    // The fault counts although its text was lost. Taking it also resets the count for the next
    // round.
    EXPECT_EQ(TakeFaults(), 1);
  }
}

TEST(Console, AClosedStandardStreamIsNotTakenByTheNextFileOpened) {
  const StandardErrorAt closed(nullptr);
  // Opening a file yields the lowest free descriptor. Unless something fills number 2 first, the
  // log would get it, and text meant for standard error would land in the log.
  GuardStandardStreams();
  const int next = open((Env().dataFolder + "/engine.log").c_str(), O_WRONLY | O_CREAT, 0644);
  EXPECT_GT(next, STDERR_FILENO);
  close(next);
  Print(stderr, "into /dev/null\n");
  EXPECT_FALSE(std::ferror(stderr));
}

}  // namespace
}  // namespace engine
