/*
 * Passes argument lists to ParseOptions and checks the Options value it returns: the defaults,
 * then every field set at once, then malformed input. Mistakes are expected as entries in the
 * errors list, so a caller has to look there before relying on the other fields.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace {

using tw::ParseOptions;

TEST(Options, DefaultsAndEveryOption) {
  tw::Options d = ParseOptions(std::vector<std::string>{});
  EXPECT_TRUE(d.errors.empty());
  EXPECT_FALSE(d.seed) << "without --seed, every run draws its own";
  EXPECT_EQ(d.width, 540);
  EXPECT_EQ(d.height, 960);
  EXPECT_FALSE(d.automate);
  EXPECT_FALSE(d.now);
  EXPECT_EQ(d.renderer, "auto");

  // Both spellings are covered, "--seed=value" and "--size value", and --level takes two
  // arguments. The seed is 2^64 - 1, the largest unsigned 64-bit value, which a signed or
  // floating-point step on the way would spoil.
  tw::Options o = ParseOptions({"--data-dir", "/tmp/d", "--seed=18446744073709551615", "--now",
                                "2024-03-07T10:00", "--automate", "--gallery", "--screenshot", "out.png",
                                "--frames", "5", "--level", "Sweet Food", "12", "--size", "1080x1920", "--renderer", "software", "-h"});
  EXPECT_TRUE(o.errors.empty()) << o.errors.front();
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.seed, 18446744073709551615u);
  EXPECT_EQ(o.now, (tw::DateTime{2024, 3, 7, 10, 0, 0}));
  EXPECT_TRUE(o.automate);
  EXPECT_TRUE(o.gallery);
  EXPECT_EQ(o.screenshotPath, "out.png");
  EXPECT_EQ(o.screenshotFrames, 5);
  EXPECT_EQ(o.levelCategory, "Sweet Food");
  EXPECT_EQ(o.levelNumber, 12);
  EXPECT_EQ(o.width, 1080);
  EXPECT_EQ(o.height, 1920);
  EXPECT_EQ(o.renderer, "software");
  EXPECT_TRUE(o.help);
  EXPECT_FALSE(tw::Usage().empty());
}

TEST(Options, MalformedOptionsAreReported) {
  // Each list holds one mistake and has to give exactly one error, so a rejected value such as
  // "-1" must not be counted again as a stray argument.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},          {"stray"},           {"--seed"},            {"--seed", "-1"},
      {"--seed", "12x"},    {"--now", "today"},  {"--frames", "0"},     {"--level", "Animals"},
      {"--level", "Animals", "0"}, {"--size", "540"}, {"--size", "0x960"}, {"--size", "540x-960"},
      {"--automate=yes"},   {"--data-dir", ""},    {"--renderer", ""},    {"--renderer", "open gl"},
  };
  for (const auto& args : bad) {
    tw::Options o = ParseOptions(args);
    EXPECT_EQ(o.errors.size(), 1u) << args[0] << (args.size() > 1 ? " " + args[1] : "");
  }
  // Every problem is reported, not just the first.
  EXPECT_EQ(ParseOptions({"--x", "--y", "--seed", "z"}).errors.size(), 3u);
}

}  // namespace
