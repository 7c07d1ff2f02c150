// Reading outside text within bounds: the bounded JSON reader, the exact 32-bit integer, and the level and
// solution readers built on them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "board/rules/LayoutText.h"
#include "board/rules/SolutionText.h"
#include "platform/base/JsonLimits.h"

namespace tw {
namespace {

using nlohmann::json;

// Nested(2) is "[[]]": the text has twice as many bytes as levels, so a case can break the depth
// limit while staying well under the size limit.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(BoundedJson, RefusesTooDeepTooLargeAndUnreadableTextWithAShortReason) {
  struct Case {
    const char* what;
    std::string text;
    const char* problem;  // nullptr: read
  };
  // The size limit below is 1000 bytes and counts the quotes: 998 letters make exactly 1000 and
  // pass, 999 make 1001 and fail. Stray closing brackets must not push the depth count below zero,
  // or 100 of them would hide the 65 levels that follow.
  const Case cases[] = {
      {"64 levels", Nested(64), nullptr},
      {"65 levels", Nested(65), "nested deeper than 64 levels"},
      {"objects count too", std::string(65, '{') + std::string(65, '}'), "nested deeper than 64 levels"},
      {"brackets in strings do not count", "[\"" + std::string(900, '[') + "\"]", nullptr},
      {"an escaped quote does not end the string", R"(["\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["])", nullptr},
      {"closing brackets first do not earn depth", std::string(100, ']') + Nested(65), "nested deeper"},
      {"at the size limit", "\"" + std::string(998, 'x') + "\"", nullptr},
      {"over the size limit", "\"" + std::string(999, 'x') + "\"", "larger than 1000 bytes (1001)"},
      {"1e400", R"({"x":1e400})", "a number too large to read (1e400)"},
      {"-1e400", "-1e400", "a number too large to read (-1e400)"},
      {"an unterminated string", "\"" + std::string(900, 'a'), "not JSON ("},
      {"empty text", "  ", "not JSON (empty)"},
      {"trailing text", "{} x", "not JSON ("},
      {"comments are not JSON", "[1] // no", "not JSON ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string problem;
    const json v = ParseBoundedJson(c.text, kJsonMaxDepth, 1000, &problem);
    EXPECT_EQ(v.is_discarded(), c.problem != nullptr);
    if (c.problem) {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
      // The unterminated string is over 900 bytes long, so a reason that quoted the input would
      // break this bound.
      EXPECT_LT(problem.size(), 250u) << "the text is not echoed";
    }
  }
  std::string problem;
  // Here the text is 200,000 bytes, under the limit of 1 << 20 (1,048,576), so it is the depth
  // that refuses it.
  EXPECT_TRUE(ParseBoundedJson(Nested(100'000), kJsonMaxDepth, 1 << 20, &problem).is_discarded());
  EXPECT_EQ(problem, "nested deeper than 64 levels");
  EXPECT_EQ(JsonNestingDepth(Nested(100'000), 64), 65) << "the scan stops one past the limit";
}

TEST(ExactInt32, TakesWholeNumbersThatFitAndNothingElse) {
  EXPECT_EQ(ExactInt32(json::parse("2147483647")), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so -2147483648 would not be
  // an int literal.
  EXPECT_EQ(ExactInt32(json::parse("-2147483648")), -2147483647 - 1);
  // Cut to 32 bits, 4294967297 would pass as 1, 4294967296 as 0 and 18446744073709551615 as -1.
  // 1.0 is refused although it is whole, because the parser stores it as a floating-point number.
  for (const char* text : {"4294967297", "4294967296", "2147483648", "-2147483649", "18446744073709551615",
                           "1.0", "1.5", "\"3\"", "true", "null", "[1]"})
    EXPECT_FALSE(ExactInt32(json::parse(text))) << text;
}

TEST(SolutionText, CoordinatesBeyondFloatRangeAreRefusedAndWhatIsReadWritesBack) {
  // A float ends near 3.403e38, so 1e39 and the quoted -3.5e38 cost their records, while 3.4e38
  // just fits. The third record survives alone and also carries -0.0 and 0.1 through the second
  // round trip.
  const std::string text =
      R"({"tileinfos":[{"x":1e39,"y":0,"z":0,"gridType":1,"layerIndex":0,"xPos":0,"yPos":0,"spriteName":"a"},)"
      R"({"x":0,"y":"-3.5e38","z":0,"gridType":1,"layerIndex":0,"xPos":0,"yPos":1,"spriteName":"a"},)"
      R"({"x":-0.0,"y":3.4e38,"z":0.1,"gridType":1,"layerIndex":0,"xPos":0,"yPos":2,"spriteName":"b"}]})";
  std::string problem;
  const SolutionRecords read = SolutionFromJson(text, &problem);
  ASSERT_EQ(read.tileinfos.size(), 1u);
  EXPECT_NE(problem.find("2 record(s)"), std::string::npos) << problem;
  const std::string written = SolutionToJson(read);
  EXPECT_FALSE(json::parse(written, nullptr, false).is_discarded()) << written;
  std::string again;
  EXPECT_EQ(SolutionToJson(SolutionFromJson(written, &again)), written);
  EXPECT_TRUE(again.empty()) << again;

  problem.clear();
  // The depth check covers the whole text, so a readable document at the front does not save what
  // follows it.
  EXPECT_TRUE(SolutionFromJson(R"({"tileinfos":[]})" + std::string(5, ' ') + Nested(100'000), &problem).tileinfos.empty());
  EXPECT_NE(problem.find("nested deeper"), std::string::npos) << problem;
}

TEST(LayoutText, ReportsEveryProblemInOneLine) {
  std::string problem;
  // The limit is two layers. The 7 is reported as layer 1 but keeps its place as an empty layer,
  // so two layers come back; the third entry lies past the limit and its one tile is counted as
  // ignored.
  const Data d = ParseLayout(
      R"({"data":[{"tilesData":[{"gridtype":1,"xpos":0,"ypos":0},{"gridtype":"x","xpos":0,"ypos":0}]},7,)"
      R"({"tilesData":[{"gridtype":1,"xpos":0,"ypos":0}]}]})",
      2, &problem);
  ASSERT_EQ(d.data.size(), 2u);
  EXPECT_EQ(problem,
            "layer 1 has no \"tilesData\" array; 1 tile record(s) with a missing or non-integer value skipped; "
            "1 tile record(s) beyond layer 2 ignored");
  problem.clear();
  // An unreadable number fails the whole document, unlike a wrong type, which costs one record.
  EXPECT_TRUE(ParseLayout(R"({"data":[{"tilesData":[{"gridtype":1e400}]}]})", 10, &problem).data.empty());
  EXPECT_EQ(problem, "a number too large to read (1e400)");
}

}  // namespace
}  // namespace tw
