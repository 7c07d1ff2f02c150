// The number texts the browser build reads and writes without floating-point <charconv>, held to the
// desktop standard library's answers.
#include "platform/base/Portable.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

TEST(Portable, ReadsDoublesAsTheStandardLibraryDoes) {
  // from_chars takes no leading space or plus sign, reads "1e" as 1 and stops at the e, and reads
  // "0x1p3" as 0 and stops at the x, where strtod would give 8.
  const char* cases[] = {"0", "-0", "1.5", "-2.25e3", "1e-5", "12abc", "3.", ".5", "1e", "1e+", "00012",
                         "0x1p3", "-0x10", "0X", "+1", " 1", "\t1", "-", "", "abc", "e5", "1e400", "-1e400",
                         "inf", "-Infinity", "nan", "1,5", "123456789012345678901234567890", "2.2250738585072014e-308"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    const char* end = text + std::strlen(text);
    double want = 42, got = 42;
    const auto expected = std::from_chars(text, end, want);
    const auto actual = tw::ParseDoublePrefix(text, end, got);
    EXPECT_EQ(actual.ec, expected.ec);
    EXPECT_EQ(actual.ptr - text, expected.ptr - text);
    // After an error, as with 1e400, just the error code and the stopping point are compared, not
    // the value.
    if (expected.ec == std::errc()) {
      if (std::isnan(want)) EXPECT_TRUE(std::isnan(got));
      else EXPECT_EQ(got, want);
      // -0.0 equals 0.0, so the comparison above would miss a lost sign.
      EXPECT_EQ(std::signbit(got), std::signbit(want));
    }
  }
}

TEST(Portable, ReadsOnlyTheGivenRange) {
  const std::string text = "12.5e3";
  double v = 0;
  // The buffer goes on with "e3", so reading past the end of the range would give 12500.
  const auto r = tw::ParseDoublePrefix(text.data(), text.data() + 4, v);  // "12.5"
  EXPECT_EQ(r.ec, std::errc());
  EXPECT_EQ(r.ptr, text.data() + 4);
  EXPECT_EQ(v, 12.5);
}

TEST(Portable, WritesTheShortestFloatThatReadsBack) {
  const float cases[] = {0.0f, 1.0f, -3.0f, 0.1f, 1.0f / 3, 123456.78f, 1e20f, -1.5e-7f, 16777216.0f,
                         std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()};
  for (float f : cases) {
    SCOPED_TRACE(f);
    // An exponent form such as -1.23456789e-38 takes 15 characters, so 32 is ample.
    char got[32];
    const auto r = tw::WriteShortestFloat(got, got + sizeof got, f);
    ASSERT_EQ(r.ec, std::errc());
    float back = 0;
    const auto read = std::from_chars(got, r.ptr, back);
    EXPECT_EQ(read.ptr, r.ptr);
    EXPECT_EQ(back, f);
    // Nine significant digits at most, whichever of the fixed and exponent forms it picks.
    EXPECT_LE(r.ptr - got, 15) << std::string(got, r.ptr);
  }
  // "1" would fit in 8 bytes, but the function refuses a buffer this small whatever the length of
  // the text.
  char small[8];
  EXPECT_EQ(tw::WriteShortestFloat(small, small + sizeof small, 1.0f).ec, std::errc::value_too_large);
  char buf[32];
  EXPECT_EQ(tw::WriteShortestFloat(buf, buf + sizeof buf, std::numeric_limits<float>::infinity()).ec,
            std::errc::invalid_argument);
  const auto whole = tw::WriteShortestFloat(buf, buf + sizeof buf, 7.0f);
  EXPECT_EQ(std::string(buf, whole.ptr), "7");
}

}  // namespace
