// The saved game file's text: the order and form the writer gives it, what the reader accepts (numbers as
// strings, an older file without its level) and the damaged texts it refuses as a whole; and the file itself,
// written in one atomic replace through the data controller.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/DataFolder.h"
#include "progress/DataController.h"
#include "progress/SavedGame.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

SavedData Sample() {
  // The removed pair comes first, then the pair on the board; each record is layer, grid, x, y and
  // face.
  SavedData saved({{0, 1, 2, 3, 7}, {1, 4, 0, 0, 7}}, {{0, 1, 2, 5, 3}, {0, 1, 2, 7, 3}});
  saved.totalTime = 576;
  // Neither 14.85 nor 0.1 is exact as a float, so their text shows the digits that appear when a
  // float is written as a double.
  saved.currentTime = 14.85f;
  saved.fillamount1 = 1;
  saved.fillamount2 = 1;
  saved.fillamount3 = 0.1f;
  saved.level = SavedLevel{"Welcome", 3, false, ""};
  return saved;
}

TEST(SavedGameText, MembersComeInTheirOrderWithTheLevelAfterTheSevenAndTimesAsShortestDoubles) {
  const std::string text = SavedGameText(Sample());
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(text.rfind(R"({"removedtilesData":[{"layerIndex":0,"gridtype":1,"xpos":2,"ypos":3,"spriteIndex":7},)", 0),
            0u)
      << text;
  size_t at = 0;
  for (const char* member : {"\"removedtilesData\"", "\"enabledtilesData\"", "\"totalTime\":576.0,",
                             "\"currentTime\":14.850000381469727,", "\"fillamount1\":1.0,", "\"fillamount2\":1.0,",
                             "\"fillamount3\":0.10000000149011612,", "\"categoryName\":\"Welcome\"",
                             "\"levelIndex\":3", "\"isDaily\":false", "\"dailyDate\":\"\""}) {
    // Each search begins where the last member was found, so a member written too early is not
    // found and the order is proved along with the presence.
    const size_t found = text.find(member, at);
    ASSERT_NE(found, std::string::npos) << member << " in order in " << text;
    at = found;
  }
  std::string problem;
  // The long decimals lose nothing: 14.850000381469727 narrows to the very float that was saved,
  // so exact equality holds.
  EXPECT_EQ(ReadSavedGame(text, problem), Sample()) << problem;
}

TEST(SavedGameText, ReadsNumbersWrittenAsTextAnOlderFileAndAByteOrderMark) {
  // The byte order mark stands in an ordinary literal of its own because escapes are not processed
  // in a raw string.
  const std::string older =
      "\xEF\xBB\xBF"
      R"({"removedtilesData":[],"enabledtilesData":[{"layerIndex":"0","gridtype":1,"xpos":" 2","ypos":5,)"
      R"("spriteIndex":"3"}],"totalTime":"8","currentTime":2.5,"fillamount1":1,"fillamount2":"0.5","fillamount3":0})";
  std::string problem;
  const std::optional<SavedData> saved = ReadSavedGame(older, problem);
  ASSERT_TRUE(saved) << problem;
  EXPECT_FALSE(saved->level) << "an older file names no level";
  // Quoted numbers are read as numbers, and the leading space in " 2" is accepted.
  EXPECT_EQ(saved->enabledtilesData, (std::vector<SavedtileData>{{0, 1, 2, 5, 3}}));
  EXPECT_FLOAT_EQ(saved->totalTime, 8);
  EXPECT_FLOAT_EQ(saved->fillamount2, 0.5f);
}

TEST(SavedGameText, DamagedTextsAreRefusedWithTheReason) {
  const std::string good = SavedGameText(Sample());
  // Both helpers change the first occurrence only. If the writer's text no longer contains the
  // part, erase and replace throw, so a case can't run on undamaged text unnoticed.
  auto without = [&](const std::string& part) {
    std::string t = good;
    t.erase(t.find(part), part.size());
    return t;
  };
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  } cases[] = {
      {"empty", "", "not JSON"},
      {"cut short", good.substr(0, good.size() / 2), "not JSON"},
      {"an array", "[1,2]", "not a JSON object"},
      {"no board", replaced("\"enabledtilesData\"", "\"boardtiles\""), "no \"enabledtilesData\" array"},
      {"a record member missing", replaced("\"xpos\":2,", ""), "record 0 has no integer \"xpos\""},
      {"a fractional face", replaced("\"spriteIndex\":7", "\"spriteIndex\":7.5"), "no integer \"spriteIndex\""},
      {"a face too large", replaced("\"spriteIndex\":7", "\"spriteIndex\":4294967303"), "no integer \"spriteIndex\""},
      {"a record that is no object", replaced(R"({"layerIndex":1,"gridtype":4,"xpos":0,"ypos":0,"spriteIndex":7})", "7"), "record 1 has no integer"},
      {"a time that is text", replaced("\"currentTime\":14.850000381469727", "\"currentTime\":\"soon\""),
       "no number \"currentTime\""},
      {"a time beyond floats", replaced("\"currentTime\":14.850000381469727", "\"currentTime\":1e300"),
       "no number \"currentTime\""},
      {"a fill missing", without("\"fillamount2\":1.0,"), "no number \"fillamount2\""},
      {"half the level", without(",\"isDaily\":false,\"dailyDate\":\"\""), "only 2 of the 4 members"},
      {"a level number that is text", replaced("\"levelIndex\":3", "\"levelIndex\":\"three\""), "malformed"},
      {"far too large", "[" + std::string(kSavedGameMaxBytes, ' ') + "]", "larger than"},
  };
  // The large face is 2^32 + 7, which cut to 32 bits would pass as the valid 7. 1e300 is a valid
  // double but beyond the float range. The oversized text is well-formed JSON, two bytes over the
  // limit with its brackets, and must be refused for its size rather than for being an array.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    EXPECT_FALSE(ReadSavedGame(c.text, problem));
    EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
  }
}

TEST(SavedGameFile, TheDataControllerWritesItWholeAndReadsItBack) {
  TempDir dir;
  DataController data(nullptr, nullptr);
  const SavedData sample = Sample();
  std::string problem;
  // Loading before a folder is set must fail quietly, as the very first call on the controller.
  EXPECT_FALSE(data.LoadSavedData(problem)) << "no data folder, no file";
  EXPECT_FALSE(data.fileSystem.CheckFile());

  data.fileSystem.SetDataFolderPath(dir.path().string());
  EXPECT_EQ(data.fileSystem.playerPath, dir.path().string() + "/Gamefile.json");
  data.SaveCurrentData(sample.removedtilesData, sample.enabledtilesData, sample.totalTime, sample.currentTime,
                       sample.fillamount1, sample.fillamount2, sample.fillamount3, sample.level);
  ASSERT_TRUE(data.fileSystem.CheckFile());
  EXPECT_EQ(data.LoadSavedData(problem), sample) << problem;
  // The single-value readers below take the file's text and not the file, so it is fetched once;
  // the check for the file above makes the dereference valid.
  const std::string text = *data.fileSystem.LoadData();
  EXPECT_EQ(data.LoadCurrentRemovedTilesData(text), sample.removedtilesData);
  EXPECT_EQ(data.LoadCurrentEnabledTilesData(text), sample.enabledtilesData);
  EXPECT_FLOAT_EQ(data.LoadCurrentTime(text), sample.currentTime);
  EXPECT_EQ(data.LoadFillamounts(text), (std::vector<float>{1, 1, 0.1f}));
  // Unreadable text gives this reader an empty list and no reason, unlike LoadSavedData.
  EXPECT_TRUE(data.LoadCurrentEnabledTilesData("{").empty());

  // Written again over the old one: nothing is left beside it.
  data.SaveCurrentData({}, sample.enabledtilesData, 8, 1, 1, 1, 1, std::nullopt);
  // The folder is listed directly, past the controller, so the file system is flushed first. A
  // count of one also rules out a temporary file left by the replace.
  data.fileSystem.Flush();
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1);
  // The first save had two removed records, so an empty list shows that the second one replaced
  // it.
  EXPECT_TRUE(data.LoadSavedData(problem)->removedtilesData.empty());

  data.fileSystem.DeleteFile();
  EXPECT_FALSE(data.fileSystem.CheckFile());
  EXPECT_FALSE(data.LoadSavedData(problem));
  // After a delete the reason is the plain absence of a game, not a read error.
  EXPECT_EQ(problem, "there is no saved game");
}

}  // namespace
}  // namespace tw::test
