// What a hostile tester throws at the running game: screenshot paths that are not files, a disk that fills
// while a picture is written, requests that would wrap integers or nest without end, and a session long
// enough that unbounded records would eat the memory. The game refuses, answers and goes on.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Options.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/ImageStore.h"
#include "platform/RecordingAudioOutput.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlDisplay.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The files in a folder, by name.
std::vector<std::string> Names(const fs::path& dir) {
  // The order of directory_iterator is unspecified. The tests here compare with a list of one
  // name, so they need no sorting; a test that expects several names would.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  return names;
}

TEST(ScreenshotPath, NulBytesAndTargetsThatAreNotFilesAreRefused) {
  TempDir dir;
  dir.Write("old.png", "old");
  struct Case {
    std::string path;
    bool refused;
  };
  // The NUL case passes a length of 6, the zero byte plus "b.png". Without it the text would end
  // at the zero byte and the case would only try the ordinary path "a".
  const Case cases[] = {
      {(dir / "shot.png").string(), false},
      {(dir / "old.png").string(), false},  // replaced
      {"", true},
      {(dir / "a").string() + std::string("\0b.png", 6), true},
      {"/dev/full", true},
      {"/dev/null", true},
      {dir.path().string(), true},
      {(dir / "new-folder/").string(), true},
  };
  // The function answers with a text, and an empty one means the path is accepted. Both outcomes
  // are checked, so refusing everything fails too.
  for (const Case& c : cases) EXPECT_EQ(!ScreenshotPathProblem(c.path).empty(), c.refused) << c.path;
  EXPECT_FALSE(ParseOptions({"--screenshot", "/dev/full"}).errors.empty());
}

// A 32 x 32 headless picture.
struct Picture {
  // Members are built in this order and destroyed in reverse: the image store takes the resources
  // and the display takes both, so the display has to stay last.
  Resources resources{TILEWISE_ASSETS_DIR};
  ImageStore images{resources};
  std::unique_ptr<SdlDisplay> display = SdlDisplay::OpenHeadless(32, 32, images, &resources);
  Picture() {
    Camera camera;
    camera.SetViewport(32, 32);
    display->Render(DrawList{}, camera, Color{0.2f, 0.4f, 0.6f, 1});
  }
};

TEST(Screenshot, IsWrittenWholeOrNotAtAll) {
  TempDir dir;
  const fs::path target = dir / "shot.png";
  {
    // The block closes this display before the fork below, so the child opens its own instead of
    // inheriting a live one.
    Picture picture;
    ASSERT_TRUE(picture.display);
    ASSERT_TRUE(picture.display->SavePng(target.string()));
    const std::string png = ReadFile(target);
    // A PNG starts with an 8-byte signature whose bytes 1 to 3 spell "PNG", so a longer file holds
    // more than the signature.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"shot.png"}) << "no temporary file left";
    // Where nothing can be created beside the target, the write fails instead of reporting success.
    EXPECT_FALSE(picture.display->SavePng("/proc/self/mem"));
    EXPECT_FALSE(picture.display->SavePng((dir / "missing-folder/shot.png").string()));
  }
  // A disk that fills during the write: the old picture stays, no partial or temporary file is left.
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // By default this signal kills a process that writes past its file size limit. Ignored, it
    // lets the write fail with an error that SavePng can report.
    signal(SIGXFSZ, SIG_IGN);
    Picture picture;
    // Signature, header chunk and end chunk take 8 + 25 + 12 = 45 bytes and the data chunk 12 more
    // before any pixel data, so no picture fits in 64. The limit holds for the whole process,
    // hence the child, and it is set only once the display is open.
    const rlimit small{64, 64};
    setrlimit(RLIMIT_FSIZE, &small);
    const bool ok = picture.display->SavePng(target.string());
    // Exit status 0 means the save failed as it should. _exit skips destructors and exit handlers,
    // so the child neither deletes the parent's temporary folder nor reports test results a second
    // time.
    _exit(ok ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit status, so this has to hold before the status is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a failed write must be reported";
  EXPECT_GT(ReadFile(target).size(), 64u) << "the earlier picture is untouched";
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"shot.png"});
}

TEST(RecordingAudio, ALongSessionKeepsBoundedRecords) {
  RecordingAudioOutput out(nullptr);
  const ClipId longClip = out.LoadClip("long");
  const ClipId shortClip = out.LoadClip("short");
  // The session lasts 1000 seconds, so no long clip ends by itself and only the cap can hold the
  // count down.
  out.SetClipDuration(longClip, 1e6);
  out.SetClipDuration(shortClip, 0.5);
  for (int i = 0; i < 100'000; ++i) {
    out.SetTime(static_cast<uint64_t>(i), i * 0.01);
    out.PlayOneShot(longClip, 1);
  }
  EXPECT_EQ(out.Events().size(), RecordingAudioOutput::kMaxEvents);
  EXPECT_EQ(out.Events().back().frame, 99'999u) << "the latest are kept";
  EXPECT_EQ(out.SoundingOneShots(), static_cast<int>(RecordingAudioOutput::kMaxSoundingOneShots));

  // The long clips would otherwise still fill the count. The short ones last 0.5 s and start 1 s
  // apart, so each is over before the next begins and one is left.
  out.StopOneShots();
  for (int i = 0; i < 1000; ++i) {
    out.SetTime(static_cast<uint64_t>(200'000 + i), 2000.0 + i);
    out.PlayOneShot(shortClip, 1);
  }
  EXPECT_EQ(out.SoundingOneShots(), 1) << "ended one-shots are forgotten";
  out.SetTime(300'000, 5000);
  EXPECT_FALSE(out.IsPlaying(0));
}

// The built game under --automate: request lines in a file, one answer per line out.
std::vector<json> RunSession(const TempDir& dir, const std::vector<std::string>& lines, int* exitCode) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  dir.Write("in.txt", all);
  // The dummy drivers need no screen or sound device, and the data folder lies inside the
  // temporary one. The caller receives the raw status of std::system, which is good for comparing
  // with 0 but is not the exit code itself.
  const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + TILEWISE_BINARY +
                          "' --automate --size 90x160 --data-dir '" + (dir / "data").string() + "' < '" +
                          (dir / "in.txt").string() + "' > '" + (dir / "out.txt").string() + "' 2> '" +
                          (dir / "err.txt").string() + "'";
  *exitCode = std::system(cmd.c_str());
  std::vector<json> answers;
  std::ifstream out(dir / "out.txt");
  // With exceptions off, a line that is not JSON still adds a discarded value, so the number of
  // answers stays the number of output lines.
  for (std::string line; std::getline(out, line);) answers.push_back(json::parse(line, nullptr, false));
  return answers;
}

TEST(HostileSession, EveryBadRequestIsAnsweredAndTheGameGoesOn) {
  TempDir dir;
  const std::string shot = (dir / "shot.png").string();
  // The first request closes as many brackets as it opens, so it is well-formed JSON and only its
  // depth speaks against it.
  const std::string deep(100'000, '[');
  // Cut to 32 bits, 4294967297 becomes 1 and 4294967296 becomes 0, both plausible values, so a
  // wrapped number would pass unnoticed. Level 1 is loaded before the tile tap, and good requests
  // follow the bad ones to show that the game still works.
  const std::vector<std::string> lines = {
      R"({"cmd":"step","id":)" + deep + std::string(100'000, ']') + "}",
      R"({"cmd":"level","category":"Welcome","number":4294967297})",
      R"({"cmd":"level","category":"Welcome","number":1})",
      R"({"cmd":"tap_tile","layer":4294967296,"grid":1,"xPos":0,"yPos":0})",
      R"({"cmd":"screenshot","path":")" + shot + R"(\u0000.txt"})",
      R"({"cmd":"screenshot","path":"/proc/self/mem"})",
      R"({"cmd":"screenshot","path":"/dev/full"})",
      R"({"cmd":"tap","x":1e300,"y":0})",
      R"({"cmd":"advance","seconds":1000000})",
      R"({"cmd":"screenshot","path":")" + shot + R"("})",
      R"({"cmd":"step","id":"last"})",
  };
  int exitCode = -1;
  const std::vector<json> answers = RunSession(dir, lines, &exitCode);
  EXPECT_EQ(exitCode, 0) << ReadFile(dir / "err.txt").substr(0, 2000);
  ASSERT_EQ(answers.size(), lines.size());
  // One entry per request, in the same order; a request added above needs its entry here. The
  // fallback below is the opposite of the expected value, so an answer without "ok" fails.
  const bool expectOk[] = {false, false, true, false, false, false, false, false, false, true, true};
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(answers[i].value("ok", !expectOk[i]), expectOk[i]) << lines[i].substr(0, 80) << " -> " << answers[i];
  EXPECT_NE(answers[1]["error"].get<std::string>().find("out of range"), std::string::npos);
  EXPECT_NE(answers[3]["error"].get<std::string>().find("out of range"), std::string::npos);
  EXPECT_NE(answers[4]["error"].get<std::string>().find("NUL"), std::string::npos);
  EXPECT_EQ(answers[10]["id"], "last");
  EXPECT_FALSE(fs::exists(shot + ".txt"));
  EXPECT_GT(fs::file_size(shot), 0u);
}

}  // namespace
}  // namespace tw::test
