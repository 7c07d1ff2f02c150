// Through the built game's automation: Tab shows the focus ring and the widgets dump marks the focused
// widget, Enter clicks it once with one click sound, and a tap hides the ring again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace tw::test {
namespace {

using nlohmann::json;

// Runs the built game once with all commands on stdin, one per line, and parses each stdout line
// as one JSON answer. Callers match answers to commands by position, which holds only while every
// command prints exactly one line. A non-zero exit is recorded as a failure, but the output is
// still read.
std::vector<json> RunGallery(const TempDir& dir, const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  dir.Write("in.txt", all);
  // The dummy SDL drivers let the game run without a display or sound device. Stderr gets its own
  // file because any non-JSON line in out.txt would make json::parse throw.
  const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + TILEWISE_BINARY +
                          "' --automate --gallery --data-dir '" + (dir.path() / "data").string() + "' < '" +
                          (dir.path() / "in.txt").string() + "' > '" + (dir.path() / "out.txt").string() +
                          "' 2> '" + (dir.path() / "err.txt").string() + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::vector<json> answers;
  std::ifstream out(dir.path() / "out.txt");
  for (std::string line; std::getline(out, line);) answers.push_back(json::parse(line));
  return answers;
}

// Only the presence of the "focused" key counts, not its value. Paths keep the order of the dump.
std::vector<std::string> FocusedPaths(const json& dump) {
  std::vector<std::string> out;
  for (const json& w : dump["widgets"])
    if (w.contains("focused")) out.push_back(w["path"]);
  return out;
}

TEST(FocusAutomation, TabMarksTheFocusedWidgetEnterClicksItAndATapHidesTheRing) {
  TempDir dir;
  const std::string play = "Canvas/Gallery/List/Content/Buttons/Play";
  // Answers share these indexes: the dumps are 0, 2, 6 and 8. One Tab precedes dump 2 and two more
  // precede Enter, so the third stop is Play.
  const auto answers = RunGallery(dir, {R"({"cmd":"dump"})",
                                        R"({"cmd":"key","key":"Tab"})",
                                        R"({"cmd":"dump"})",
                                        R"({"cmd":"key","key":"Tab"})",
                                        R"({"cmd":"key","key":"Tab"})",
                                        R"({"cmd":"key","key":"Enter"})",
                                        R"({"cmd":"dump"})",
                                        R"({"cmd":"tap","x":540,"y":60})",
                                        R"({"cmd":"dump"})",
                                        R"({"cmd":"quit"})"});
  // Stops the test here, since the checks below index up to answers[8].
  ASSERT_EQ(answers.size(), 10u);
  for (const json& a : answers) EXPECT_TRUE(a["ok"].get<bool>()) << a;
  EXPECT_TRUE(FocusedPaths(answers[0]).empty());
  EXPECT_EQ(FocusedPaths(answers[2]), std::vector<std::string>{"Canvas/Gallery/Header/Back"});

  const json& clicked = answers[6];
  EXPECT_EQ(FocusedPaths(clicked), std::vector<std::string>{play});
  for (const json& w : clicked["widgets"]) {
    if (w["path"] == "Canvas/Gallery/List/Content/Buttons/Count") {
      EXPECT_EQ(w["text"], "Clicks: 1");
    }
  }
  // Exactly one entry also means that the Tabs added no sound to this dump.
  ASSERT_EQ(clicked["sounds"].size(), 1u);
  EXPECT_EQ(clicked["sounds"][0]["name"], "button");

  EXPECT_TRUE(FocusedPaths(answers[8]).empty());
}

}  // namespace
}  // namespace tw::test
