// The built game answers the front end's automation commands: widget and sound dumps, taps and presses
// through the normal input path, screenshots; and --screenshot writes a picture headless.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "FrontendFixture.h"

namespace tw::test {
namespace {

using nlohmann::json;

// Runs the game with the given arguments and request lines; returns one parsed answer per line.
std::vector<json> RunGame(const TempDir& dir, const std::string& args, const std::vector<std::string>& lines) {
  // All requests are written before the game starts, so none can depend on an earlier answer; a
  // test that needs that runs the game twice. Where the list has no quit, the end of the input has
  // to end the game.
  dir.Write("in.txt", [&] {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
  }());
  // The dummy drivers stand in for a screen and a sound device. Runs that share a TempDir also
  // share the saved data under it, while in.txt and out.txt are written anew each time.
  const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + TILEWISE_BINARY + "' " +
                          args + " --data-dir '" + (dir.path() / "data").string() + "' < '" +
                          (dir.path() / "in.txt").string() + "' > '" + (dir.path() / "out.txt").string() +
                          "' 2> '" + (dir.path() / "err.txt").string() + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::vector<json> answers;
  std::ifstream out(dir.path() / "out.txt");
  // Standard output must carry one JSON answer a line and nothing else, as json::parse throws on
  // other text and fails the test.
  for (std::string line; std::getline(out, line);) answers.push_back(json::parse(line));
  return answers;
}

// Returns the first widget with exactly this path, or null when the dump does not list it. The
// pointer leads into the dump, so the dump must outlive it.
const json* FindWidget(const json& dump, const std::string& path) {
  for (const json& w : dump["widgets"])
    if (w["path"] == path) return &w;
  return nullptr;
}

TEST(AutomationSmoke, GalleryAnswersDumpsTapsPressesAndScreenshots) {
  TempDir dir;
  const std::string shot = (dir.path() / "shot.png").string();
  const std::string play = "Canvas/Gallery/List/Content/Buttons/Play";
  const auto answers = RunGame(dir, "--automate --gallery",
                               {R"({"cmd":"dump"})",
                                R"({"cmd":"press","name":")" + play + R"("})",
                                R"({"cmd":"tap","x":540,"y":60})",  // the header: a widget, no button
                                R"({"cmd":"press","name":"Canvas/Gallery/Panel/Box/Close"})",
                                R"({"cmd":"press","name":"Nothing/Here"})",
                                R"({"cmd":"key","key":"H","ctrl":true})",
                                R"({"cmd":"key","key":"NoSuchKey"})",
                                R"({"cmd":"dump"})",
                                R"({"cmd":"screenshot","path":")" + shot + R"("})",
                                R"({"cmd":"resize","w":1280,"h":800})",
                                R"({"cmd":"quit"})"});
  ASSERT_EQ(answers.size(), 11u);
  // Refused requests are answered too, so positions match the request list. Those left out here,
  // 3, 4 and 6, are the ones expected to fail below.
  for (size_t i : {0u, 1u, 2u, 5u, 7u, 8u, 9u, 10u}) EXPECT_TRUE(answers[i]["ok"].get<bool>()) << i << answers[i];

  const json* button = FindWidget(answers[0], play);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ((*button)["kind"], "Button");
  EXPECT_EQ((*button)["text"], "Play");
  EXPECT_EQ((*button)["rect"].size(), 4u);
  EXPECT_EQ(FindWidget(answers[0], "Canvas/Gallery/Panel"), nullptr);  // switched off: not listed
  EXPECT_TRUE(answers[0]["sounds"].empty());

  EXPECT_EQ(answers[1]["widget"], play);
  EXPECT_EQ(answers[2]["widget"], "Canvas/Gallery/Header");
  EXPECT_FALSE(answers[3]["ok"].get<bool>());  // the panel's button is hidden
  EXPECT_FALSE(answers[4]["ok"].get<bool>());
  EXPECT_FALSE(answers[6]["ok"].get<bool>());

  const json& later = answers[7];
  const json* count = FindWidget(later, "Canvas/Gallery/List/Content/Buttons/Count");
  ASSERT_NE(count, nullptr);
  // Only the press on Play counts: the header tap and the refused presses add no click.
  EXPECT_EQ((*count)["text"], "Clicks: 1");
  ASSERT_EQ(later["sounds"].size(), 1u);  // the click since the last dump
  EXPECT_EQ(later["sounds"][0]["name"], "button");
  EXPECT_EQ(later["sounds"][0]["channel"], 0);
  EXPECT_EQ(later["sounds"][0]["as"], "effect");
  EXPECT_EQ(later["sounds"][0]["loop"], false);

  // The picture was taken before the resize request, so it has the first window's width.
  EXPECT_EQ(answers[8]["width"], 540);
  EXPECT_TRUE(std::filesystem::file_size(shot) > 1000);
  // The scale is the smaller side ratio, here 800 / 1920, and 1280 divided by it is 3072 canvas
  // units.
  EXPECT_EQ(answers[9]["canvas"][0], 3072.0);
}

TEST(AutomationSmoke, ScreenshotOptionWritesAPictureOfTheRequestedSize) {
  TempDir dir;
  const auto png = dir.path() / "g.png";
  const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + TILEWISE_BINARY +
                          "' --gallery --screenshot '" + png.string() + "' --frames 3 --size 320x200 --data-dir '" +
                          (dir.path() / "data").string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(png, std::ios::binary);
  // A PNG holds its width in bytes 16 to 19 and its height in 20 to 23, high byte first: 320 reads
  // 0, 0, 1, 64, that is 256 + 64. The zero fill makes the 'P' check fail when the file cannot be
  // read.
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  EXPECT_EQ(head[1], 'P');
  EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], 320);
  EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], 200);
}

TEST(AutomationSmoke, InAWideWindowTheBoardIsCentredAndTheMouseHoversItsFreeTiles) {
  TempDir dir;
  const auto answers = RunGame(dir, "--automate --size 1280x800 --level Welcome 3",
                               {R"({"cmd":"advance","seconds":12})", R"({"cmd":"dump"})"});
  ASSERT_EQ(answers.size(), 2u);
  const json& dump = answers[1];
  ASSERT_FALSE(dump["board"]["loading"].get<bool>());
  const json* page = FindWidget(dump, "Canvas/GamePage");
  ASSERT_NE(page, nullptr);
  const float width = (*page)["rect"][2].get<float>();
  json free;
  // The loop does not stop at a match, so the last tile whose isTile is false is used.
  for (const json& t : dump["board"]["tiles"])
    if (!t["isTile"].get<bool>()) free = t;
  ASSERT_FALSE(free.is_null());
  // Tap points come from the camera as the window has it, even before anything was drawn.
  const float x = free["tap"]["x"].get<float>(), y = free["tap"]["y"].get<float>();
  // Centred here means within the middle half of the page: on a page 3072 wide, between 768 and
  // 2304.
  EXPECT_GT(x, width / 4);
  EXPECT_LT(x, width * 3 / 4);
  // The second run repeats the arguments and the 12 seconds, because the tap point is only good if
  // the board is laid out as in the first.
  const auto hover = RunGame(dir, "--automate --size 1280x800 --level Welcome 3",
                             {R"({"cmd":"advance","seconds":12})",
                              R"({"cmd":"move","x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}",
                              R"({"cmd":"dump"})"});
  ASSERT_EQ(hover.size(), 3u);
  const json& tile = hover[2]["play"]["hover"];
  ASSERT_TRUE(tile.is_object()) << hover[2]["play"];
  for (const char* key : {"layer", "grid", "xPos", "yPos"}) EXPECT_EQ(tile[key], free[key]) << key;
}

TEST(AutomationSmoke, TheGamePageControlsFitApartInsideEveryWindowFromSmallPhoneToFullHd) {
  const char* controls[] = {"Canvas/GamePage/Pause",          "Canvas/GamePage/TimerGroup",
                            "Canvas/GamePage/RemovedPair",    "Canvas/CoinCounter",
                            "Canvas/GamePage/AidBar/Hint",    "Canvas/GamePage/AidBar/Shuffle",
                            "Canvas/GamePage/AidBar/Undo"};
  // The canvas differs with the shape: 360x720 gives 1080 x 2160 units, 540x960 gives 1080 x 1920,
  // and 1920x1080 about 3413 x 1920.
  for (const char* size : {"360x720", "540x960", "1280x800", "1920x1080"}) {
    SCOPED_TRACE(size);
    TempDir dir;
    const auto answers = RunGame(dir, std::string("--automate --level Welcome 3 --size ") + size,
                                 {R"({"cmd":"advance","seconds":12})", R"({"cmd":"dump"})"});
    ASSERT_EQ(answers.size(), 2u);
    const json* page = FindWidget(answers[1], "Canvas/GamePage");
    ASSERT_NE(page, nullptr);
    const float width = (*page)["rect"][2].get<float>(), height = (*page)["rect"][3].get<float>();
    std::vector<std::array<float, 4>> rects;
    for (const char* path : controls) {
      const json* w = FindWidget(answers[1], path);
      // A missing control ends the whole test here, so rects never falls behind controls and index
      // j names the right one below.
      ASSERT_NE(w, nullptr) << path << " does not show";
      const std::array<float, 4> r = (*w)["rect"].get<std::array<float, 4>>();
      EXPECT_TRUE(r[0] >= 0 && r[1] >= 0 && r[0] + r[2] <= width && r[1] + r[3] <= height) << path;
      for (size_t j = 0; j < rects.size(); ++j) {
        const auto& o = rects[j];
        // Rectangles are x, y, width, height, and two are apart when one ends at or before the
        // other's start on either axis. Touching is allowed: one from 0 to 100 and one starting at
        // 100 pass, but a start at 90 overlaps unless they are apart vertically.
        const bool apart = r[0] >= o[0] + o[2] || o[0] >= r[0] + r[2] || r[1] >= o[1] + o[3] || o[1] >= r[1] + r[3];
        EXPECT_TRUE(apart) << path << " overlaps " << controls[j];
      }
      rects.push_back(r);
    }
  }
}

}  // namespace
}  // namespace tw::test
