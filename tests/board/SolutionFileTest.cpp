// Solution files: the compact text, the k = 0..9 naming, reading back, and unsafe category names.
#include "BoardHarness.h"
#include "board/DumpLevelSolution.h"

namespace tw::test {
namespace {

// Whole floats are written without a decimal point (4, not 4.0), -0.56f comes out as -0.56 without
// the digits a widening to double would add, and quotes inside a name are escaped.
TEST(SolutionFile, CompactTextInFieldOrder) {
  DumpLevelSolution::Wrapper w;
  w.tileinfos.push_back({0.5f, 2, -0.56f, 2, 2, 0, 0, "mahjong_3"});
  w.tileinfos.push_back({4, 0, -1.4f, 1, 0, 1, 4, "say \"hi\""});
  EXPECT_EQ(DumpLevelSolution::ToJson(w),
            R"({"tileinfos":[{"x":0.5,"y":2,"z":-0.56,"gridType":2,"layerIndex":2,"xPos":0,"yPos":0,"spriteName":"mahjong_3"},)"
            R"({"x":4,"y":0,"z":-1.4,"gridType":1,"layerIndex":0,"xPos":1,"yPos":4,"spriteName":"say \"hi\""}]})");
}

TEST(SolutionFile, WrittenThreeTimesThenReadBackUnchanged) {
  Game g;
  g.Load("Fix", 1);
  const std::vector<Tile*> tiles = g.gc->GetAllEnabledTiles();
  const std::string text = DumpLevelSolution::GetDumpString(1, "Fix", tiles, g.images);
  EXPECT_EQ(DumpLevelSolution::Dump(1, "Fix", text, g.data), "Fix_1_0.txt");
  EXPECT_EQ(DumpLevelSolution::Dump(1, "Fix", text, g.data), "Fix_1_1.txt");
  EXPECT_EQ(DumpLevelSolution::Dump(1, "Fix", text, g.data), "Fix_1_2.txt");
  // These seven writes take k = 3 to 9, so the ten names are used up. The write after them reuses
  // k = 9 and replaces its text, which is why "{}" is read back from Fix_1_9.txt and no
  // Fix_1_10.txt appears.
  for (int k = 3; k < 10; ++k) DumpLevelSolution::Dump(1, "Fix", text, g.data);
  EXPECT_EQ(DumpLevelSolution::Dump(1, "Fix", "{}", g.data), "Fix_1_9.txt");
  EXPECT_EQ(g.data.ReadAllText("Fix_1_9.txt"), "{}");
  EXPECT_FALSE(g.data.Exists("Fix_1_10.txt"));

  // Copied in as variant 0 of a category, the file deals exactly the recorded groups.
  TempDir root;
  root.Write("Categories/Copy/Solution/Copy_1_0.txt", g.data.ReadAllText("Fix_1_0.txt"));
  Resources copied(root.path());
  const auto infos = DumpLevelSolution::GetTilesInfos(1, "Copy", copied, g.random);
  ASSERT_EQ(infos.size(), tiles.size());
  for (size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_EQ(infos[i].layerIndex, tiles[i]->layerIndex);
    EXPECT_EQ(infos[i].gridType, tiles[i]->girdType);
    EXPECT_EQ(infos[i].xPos, tiles[i]->xPos);
    EXPECT_EQ(infos[i].yPos, tiles[i]->yPos);
    EXPECT_EQ(infos[i].spriteName, g.FaceName(*tiles[i]));
    EXPECT_FLOAT_EQ(infos[i].z, tiles[i]->WorldPosition().z);
  }
  DumpLevelSolution::Wrapper again;
  again.tileinfos = infos;
  // Equal text, not just equal fields, shows that no digit of a coordinate is lost between writing
  // and reading.
  EXPECT_EQ(DumpLevelSolution::ToJson(again), text);
}

TEST(SolutionFile, UnsafeCategoryNamesAreRefused) {
  Game g;
  LogCapture log;
  // The explicit length 3 keeps the zero byte inside the name. Built from the bare literal, the
  // string would end at "a" and the case would test an ordinary name.
  const std::vector<std::string> unsafe = {"", "..", "../x", "a/b", "a\\b", "C:x", "a.b", std::string("a\0b", 3), "dé"};
  for (const std::string& name : unsafe) {
    EXPECT_FALSE(IsSafeCategoryName(name)) << name;
    EXPECT_EQ(DumpLevelSolution::Dump(1, name, "{}", g.data), "");
    EXPECT_TRUE(DumpLevelSolution::GetTilesInfos(1, name, g.resources, g.random).empty());
  }
  // Nine names, each refused by Dump and again by GetTilesInfos, make 9 x 2 = 18 log lines; the
  // bare name check adds none.
  EXPECT_EQ(log.Count("unsafe category name"), 18);
  for (const std::string name : {"Fix", "Two Words", "a-b_c9"}) EXPECT_TRUE(IsSafeCategoryName(name)) << name;
  // Joined unchecked, "../x" at level 1 would have landed here, one folder above the data folder.
  EXPECT_FALSE(std::filesystem::exists(g.dataDir.path() / ".." / "x_1_0.txt"));
}

}  // namespace
}  // namespace tw::test
