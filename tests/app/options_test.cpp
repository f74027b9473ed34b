/*
 * Gives argument lists to ParseOptions and checks either the fields it fills or the message it
 * throws. The short form returns the options in a wrapper that tests open with value(); the longer
 * one also fills a PlaytestOptions that the caller passes in. Bad input ends in a
 * std::runtime_error, so the failing calls sit in lambdas that ThrowsMessage runs and catches.
 */
#include "app/options.h"

#include <gmock/gmock.h>

namespace tamber {
namespace {

TEST(Options, AreReadInAnyOrder) {
  const Options options =
      ParseOptions({"--size", "300x200", "--tv", "--fullscreen", "--platform", "ios"}).value();
  // A flag that was not given must stay off, so offline is checked along with the two that were.
  EXPECT_TRUE(options.tv && options.fullscreen && !options.offline);
  EXPECT_EQ(options.platform, engine::Platform::IPhone);
  EXPECT_EQ(std::pair(options.windowWidth, options.windowHeight), std::pair(300, 200));
}

TEST(Options, ABadOneGivesOneLineThatNamesIt) {
  // 4000x2000 has fewer pixels than the accepted 3840x2160, 8,000,000 against 8,294,400, so this
  // row shows that the limit is on the sides and not on the area.
  const std::vector<std::string> cases[] = {{"--fast"},
                                            {"--size", "big"},
                                            {"--size", "0x0"},
                                            {"--size", "540x960x3"},
                                            {"--platform", "tv"},
                                            {"--data-dir"},
                                            {"--data-dir", ""},
                                            {"--size", "8192x8192"},
                                            {"--size", "4000x2000"}};
  for (const auto& arguments : cases) {
    EXPECT_THAT([&] { ParseOptions(arguments); },
                testing::ThrowsMessage<std::runtime_error>(testing::AllOf(
                    testing::HasSubstr(arguments[0]), testing::Not(testing::HasSubstr("\n")))));
  }
}

TEST(Options, UnexpectedWordsAreListedInTheOrderGiven) {
  EXPECT_THAT(
      [] {
        // The valid flag between the words must not show up in the list of unexpected ones.
        ParseOptions({"first", "second", "--tv", "third"});
      },
      testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(": first second third")));
}

TEST(Options, OneFollowedByAnotherOptionIsToldThatItLacksItsValue) {
  // An option's name is not taken as the value of the one before it. In the first row --size is
  // blamed, although --data-dir and X would make a good pair.
  const std::vector<std::string> cases[] = {{"--size", "--data-dir", "X"},
                                            {"--data-dir", "--tv"},
                                            {"--platform", "--offline"},
                                            {"--data-dir", "--size", "300x300"},
                                            {"--tv", "--size"}};
  for (const auto& arguments : cases) {
    // Only the last row starts with a flag that needs no value; there the option at fault is the
    // second word, with nothing after it.
    const std::string lacking = arguments[0] == "--tv" ? "--size" : arguments[0];
    EXPECT_THAT([&] { ParseOptions(arguments); },
                testing::ThrowsMessage<std::runtime_error>(testing::StartsWith(lacking + ": its value")))
        << arguments[1];
  }
  PlaytestOptions playtest;
  for (const char* option : {"--seed", "--seconds", "--shots", "--only", "--resume"}) {
    EXPECT_THAT(
        [&] {
          ParseOptions({"loop", option, "--tv"}, playtest, "");
        },
        testing::ThrowsMessage<std::runtime_error>(testing::StartsWith(option + std::string(": its value"))));
  }
  // The value itself may still begin with a dash.
  EXPECT_EQ(ParseOptions({"--data-dir", "-saves"}).value().dataFolder, "-saves");
}

TEST(Options, TakeSizesUpToAFourKScreenEitherWayRound) {
  // The largest size is accepted at its exact bounds, lying or standing, and so is a small square.
  for (const char* size : {"3840x2160", "2160x3840", "64x64"})
    EXPECT_TRUE(ParseOptions({"--size", size})) << size;
}

TEST(PlaytestOptions, TakeAWholeSeedAndAPositiveLength) {
  PlaytestOptions playtest;
  // The seed is 2^64 - 1, the largest that fits. Reading it through a signed or floating type
  // would lose it.
  EXPECT_TRUE(ParseOptions({"loop", "--seed", "18446744073709551615", "--seconds", "2.5"}, playtest, ""));
  EXPECT_EQ(playtest.seed, UINT64_MAX);
  // 2.5 has an exact binary form, so plain equality is enough.
  EXPECT_EQ(playtest.seconds, 2.5f);

  // "nan" and "inf" are words that common number parsers accept, so they need a refusal of their
  // own. The long seed is one above the largest and must not wrap round to 0, and "3s" must not
  // pass as 3.
  const std::vector<std::string> cases[] = {
      {"--seconds", "-5"}, {"--seconds", "nan"}, {"--seconds", "inf"}, {"--seconds", "0"},
      {"--seconds", "3s"}, {"--seed", "-3"},     {"--seed", "1.5"},    {"--seed", "18446744073709551616"},
      {"--seed", "seven"}};
  // Taken by value, because the row is changed below.
  for (auto arguments : cases) {
    const std::string option = arguments[0];
    // The option's name is saved before this insert shifts the row by one: the bad value then
    // stands at arguments[2], which the failure message prints.
    arguments.insert(arguments.begin(), "loop");
    EXPECT_THAT([&] { ParseOptions(arguments, playtest, ""); },
                testing::ThrowsMessage<std::runtime_error>(
                    testing::AllOf(testing::HasSubstr(option), testing::Not(testing::HasSubstr("\n")))))
        << arguments[2];
  }
}

}  // namespace
}  // namespace tamber
