// The JSON writer gives the text a document's compact dump (invalid UTF-8 replaced) gives, so that sections
// written with it read the same as before.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/JsonWriter.h"

namespace tw {
namespace {

using nlohmann::json;

std::string Dumped(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

TEST(JsonWriter, StringsAreEscapedAsTheDocumentEscapesThem) {
  // The length of 13 keeps the bytes after the NUL. The last four cases are invalid UTF-8: a stray
  // byte, a three-byte character cut after two, an overlong form of "/", and a bad byte after
  // valid text.
  const std::string cases[] = {"",
                               "plain",
                               "quote \" and backslash \\",
                               "\b\f\n\r\t",
                               std::string("nul \0 and \x01\x1f\x7f", 13),
                               "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x80\x84",
                               "bad \xff byte",
                               "cut \xe2\x82",
                               "overlong \xc0\xaf",
                               "mixed \" \xc3\xbc \n \xfe"};
  for (const std::string& s : cases) {
    std::string text;
    JsonWriter(text).String(s);
    EXPECT_EQ(text, Dumped(s)) << s;
  }
}

TEST(JsonWriter, NumbersTakeTheDocumentsForms) {
  // The casts give doubles that need more digits than the float did: 0.1f is written as
  // 0.10000000149011612, not 0.1.
  const double doubles[] = {0.0, -0.0, 1.0, -2.5, 0.1, 1e-7, 123456789012345678.0, 1e300,
                            static_cast<double>(583.5484f), static_cast<double>(0.1f), 13.55000070668757};
  for (const double d : doubles) {
    std::string text;
    JsonWriter(text).Number(d);
    EXPECT_EQ(text, Dumped(d)) << d;
  }
  // JSON has no form for NaN or infinity.
  for (const double d : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    std::string text;
    JsonWriter(text).Number(d);
    EXPECT_EQ(text, "null");
  }
  std::string ints;
  JsonWriter(ints)
      .BeginArray()
      .Int(std::numeric_limits<int64_t>::min())
      .Int(-1)
      .UInt(std::numeric_limits<uint64_t>::max())
      .EndArray();
  EXPECT_EQ(ints, Dumped(json::array({std::numeric_limits<int64_t>::min(), -1,
                                      std::numeric_limits<uint64_t>::max()})));
}

TEST(JsonWriter, NestedContainersMatchADocumentWrittenInKeyOrder) {
  // This document type sorts its keys, while the writer keeps the order of the calls, so the calls
  // below must go through a, b, c and k"ey in that order for the texts to match.
  const json doc = {{"a", json::array()},
                    {"b", json::object()},
                    {"c", {{"x", nullptr}, {"y", {true, false, 3, "t"}}}},
                    {"k\"ey", 1}};
  std::string text;
  JsonWriter out(text);
  out.BeginObject().Key("a").BeginArray().EndArray().Key("b").BeginObject().EndObject();
  out.Key("c").BeginObject().Key("x").Null().Key("y").BeginArray().Bool(true).Bool(false).Int(3).String("t");
  out.EndArray().EndObject().Key("k\"ey").Raw("1").EndObject();
  EXPECT_EQ(text, Dumped(doc));
}

}  // namespace
}  // namespace tw
