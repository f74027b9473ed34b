/*
 * Checks that resources are read only when their bytes match a list of SHA-256 digests. Content
 * points the environment at a folder, writes three small files there and, if it is given one, the
 * digest list. The tests then call ReadResource, or ErrorOf where the text of a ContentError
 * matters. Content has to run first in a test, because Write builds its paths from
 * Env().contentFolder.
 */
#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "engine/core/environment.h"
#include "engine/io/document.h"
#include "engine/io/resources.h"
#include "support/scene_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The SHA-256 of "hello\n" and of no bytes, as any tool gives them.
constexpr const char* kHelloDigest = "5891b5b522d5df086d0ff0b110fbd9d21bb4fc7163af34d08286a2e846f6be03";
constexpr const char* kEmptyDigest = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

/// A content folder of the test's own, whose digest list is given.
class Resources : public testing::Test {
 protected:
  /// The catalog is read again when the content folder is another one.
  void Content(const std::optional<std::string>& digests, int folder = 0) {
    Env().contentFolder = fmt::format("{}/content{}", Env().dataFolder, folder);
    Write("data/hello.txt", "hello\n");
    Write("data/empty.txt", "");
    // Holds the same bytes as hello.txt but has no line in Listed(), so its absence comes from the
    // list and not from its content.
    Write("data/stray.txt", "hello\n");
    if (digests) Write("digests.sha256", *digests);
  }

  static void Write(const std::string& file, std::string_view bytes) {
    const std::filesystem::path path = Env().contentFolder + "/" + file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  static std::string Listed() {
    return fmt::format("{}  data/empty.txt\n{}  data/hello.txt\n", kEmptyDigest, kHelloDigest);
  }

  // Also gives "" when the resource is absent, since the result of ReadResource is dropped; only a
  // ContentError yields text.
  static std::string ErrorOf(std::string_view path) {
    try {
      ReadResource(path);
      return "";
    } catch (const ContentError& error) {
      return error.what();
    }
  }
};

TEST_F(Resources, AListedFileReadsAsBakedAndAnUnlistedOneIsAbsent) {
  Content(Listed());
  EXPECT_EQ(ReadResource("Data/Hello"), "hello\n");
  EXPECT_EQ(ReadResource("data/empty", ".txt"), "");
  EXPECT_EQ(ReadResource("data/stray"), std::nullopt);
  EXPECT_EQ(FindResource("data/stray"), std::nullopt);
  EXPECT_THAT(ListResources("data"), ElementsAre("data/empty", "data/hello"));
}

TEST_F(Resources, OneChangedByteIsReportedNamingTheFileOnAnyThread) {
  Content(Listed());
  Write("data/hello.txt", "hellp\n");
  const std::string error = ErrorOf("data/hello");
  EXPECT_THAT(error, testing::StartsWith("data/hello.txt: "));
  EXPECT_THAT(error, HasSubstr("damaged"));

  // Read now and checked by a thread, it gives the same line there.
  std::optional<UncheckedResource> read = ReadResourceUnchecked("data/hello");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->bytes, "hellp\n");
  std::future<std::string> checked = std::async(std::launch::async, [&] {
    try {
      read->seal.Check(read->bytes);
      return std::string();
    } catch (const ContentError& failure) {
      return std::string(failure.what());
    }
  });
  EXPECT_EQ(checked.get(), error);
  // The seal keeps the listed digest and not the outcome of the read, so the original bytes still
  // pass it.
  EXPECT_NO_THROW(read->seal.Check("hello\n"));
}

TEST_F(Resources, WithoutAUsableDigestListNoFileReadsAndEachNamesTheList) {
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {std::nullopt, "data/hello.txt: digests.sha256 is missing"},
      {Listed() + "5891b5b5  data/stray.txt\n", "data/hello.txt: digests.sha256:3: "},
      {Listed() + std::string(kHelloDigest) + " *data/stray.txt\n", "data/hello.txt: digests.sha256:3: "},
  };
  for (int i = 0; const auto& [digests, error] : cases) {
    // Each case gets a folder of its own, content0 to content2, so no case is judged by the list
    // of the one before.
    Content(digests, i++);
    EXPECT_THAT(ErrorOf("data/hello"), testing::StartsWith(error)) << digests.value_or("no list");
  }
}

TEST_F(Resources, ADefinedResourceNeedsNoDigest) {
  Content(Listed());
  DefineResource("data/made.txt", "made here");
  EXPECT_EQ(ReadResource("data/made"), "made here");
}

}  // namespace
}  // namespace engine
