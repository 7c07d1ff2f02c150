/*
 * Runs resource lookup against a temporary asset tree that the fixture builds afresh for each
 * test. Names reach LoadText without an extension, while FindFile takes the extension from its
 * caller, and both give nullopt for a missing or refused path. StripJson runs before the path
 * check, so the refusal cases test the stripped form.
 */
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/TempDir.h"

using tw::Resources;
using tw::test::LogCapture;
using tw::test::TempDir;

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() : res(dir / "assets") {
    for (const char* sub : {"Categories/Animals/Levels", "Languages", "Images", "Folder.json"})
      std::filesystem::create_directories(dir / "assets" / sub);
    tw::test::WriteFile(dir / "assets/Categories/Animals/Levels/level_1.json", "{\"layers\":[]}");
    tw::test::WriteFile(dir / "assets/Languages/English.txt", "<Play>Play</Play>");
    tw::test::WriteFile(dir / "assets/Images/star.png", "png");
    // Sits beside the root, so "../secret" names a real file and a lookup that climbed out would
    // return text, not nullopt.
    tw::test::WriteFile(dir / "secret.json", "outside the root");
  }
  // Must stay declared before res, whose initializer uses it.
  TempDir dir;
  Resources res;
};

TEST_F(ResourcesTest, LoadsJsonThenTxtAndMissingIsNothing) {
  EXPECT_EQ(res.LoadText("Categories/Animals/Levels/level_1"), "{\"layers\":[]}");
  EXPECT_EQ(res.LoadText("Languages/English"), "<Play>Play</Play>");
  EXPECT_EQ(res.LoadText("Categories/Animals/Levels/level_2"), std::nullopt);
  EXPECT_EQ(res.LoadText("Folder"), std::nullopt);  // a folder is not a resource
  EXPECT_EQ(res.FindFile("Images/star", ".png"), dir / "assets/Images/star.png");
  EXPECT_EQ(res.FindFile("Images/moon", ".png"), std::nullopt);
  // Callers strip ".json" before loading, so both spellings reach the same file.
  EXPECT_EQ(res.LoadText(tw::StripJson("Categories/Animals/Levels/level_1.json")), "{\"layers\":[]}");
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheRootAreRefusedWithOneLogLine) {
  // The explicit length 16 keeps the NUL inside the string: 11 characters, the NUL, then 4 more.
  const std::string unsafe[] = {
      "",          "../secret",           "Categories/../../secret", "..",         ".",
      "./Images",  "Images/./star",       "/etc/passwd",             "Images//star", "Images/",
      "Images\\star", std::string("Images/star\0.png", 16),       "C:secret",   "c:/secret",
      "Categories/..json/secret",  // ".." only appears after stripping ".json"
  };
  for (const std::string& raw : unsafe) {
    std::string path = tw::StripJson(raw);
    SCOPED_TRACE(raw);
    EXPECT_FALSE(Resources::IsSafePath(path));
    LogCapture log;
    EXPECT_EQ(res.LoadText(path), std::nullopt);
    EXPECT_EQ(res.FindFile(path, ".png"), std::nullopt);
    // One line from LoadText and one from FindFile; IsSafePath itself logs nothing. The assertion
    // also guards the indexing below.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].rfind("[resources] refused unsafe path ", 0), 0u) << log.lines[0];
    EXPECT_EQ(log.lines[0].find('\n'), std::string::npos);
    EXPECT_EQ(log.lines[0].find('\0'), std::string::npos);
  }
  // Dots are refused only as a whole segment, so "x..y" and "...a" pass.
  for (const char* safe : {"Categories/Animals/Levels/level_1", "a", "x..y/z", "...a", "Images/star.png"})
    EXPECT_TRUE(Resources::IsSafePath(safe)) << safe;
}

// A cut can form a new match: "x.j.jsonson" becomes "x.json", then "x".
TEST(StripJson, RemovesEveryOccurrence) {
  EXPECT_EQ(tw::StripJson("Gamedata/GameData.json"), "Gamedata/GameData");
  EXPECT_EQ(tw::StripJson("Gamedata/GameData"), "Gamedata/GameData");
  EXPECT_EQ(tw::StripJson("a.json/b.json"), "a/b");
  EXPECT_EQ(tw::StripJson("x.j.jsonson"), "x");  // no ".json" is left behind by a cut
}

}  // namespace
