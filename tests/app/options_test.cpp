#include "app/options.h"

#include <gmock/gmock.h>

namespace tamber {
namespace {

TEST(Options, AreReadInAnyOrder) {
  const Options options = ParseOptions({"--size", "300x200", "--tv", "--platform", "ios"}).value();
  EXPECT_TRUE(options.tv && !options.offline);
  EXPECT_EQ(options.platform, engine::Platform::IPhone);
  EXPECT_EQ(std::pair(options.windowWidth, options.windowHeight), std::pair(300, 200));
}

TEST(Options, ABadOneGivesOneLineThatNamesIt) {
  const std::vector<std::string> cases[] = {{"--fast"},           {"--size", "big"},
                                            {"--size", "0x0"},    {"--size", "540x960x3"},
                                            {"--platform", "tv"}, {"--data-dir"}};
  for (const auto& arguments : cases) {
    EXPECT_THAT([&] { ParseOptions(arguments); },
                testing::ThrowsMessage<std::runtime_error>(testing::AllOf(
                    testing::HasSubstr(arguments[0]), testing::Not(testing::HasSubstr("\n")))));
  }
}

}  // namespace
}  // namespace tamber
