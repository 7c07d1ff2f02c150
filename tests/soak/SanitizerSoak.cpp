// Sanitizer soak: one game process (built with ASan and UBSan) plays level after level through the
// automation protocol while the bot throws random taps, keys, resizes, level switches in the middle of a
// load and undos at it. Every 50 levels it prints the game's resident memory. A sanitizer report ends the
// game, so a finding shows as the game going away, with the report in its standard error.
//
//     soak_sanitizer --binary build-asan/tilewise [--levels 1000] [--seed 1] [--data-dir DIR]
//
// Run by scripts/soak-sanitizer.sh; not part of ctest.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "board/rules/LevelSolver.h"
#include "board/rules/TileCoord.h"
#include "play/GameProcess.h"
#include "support/BotPlans.h"

namespace {

using nlohmann::json;
using tw::TileCoord;

struct Options {
  std::string binary;
  std::string dataDir;
  int levels = 1000;
  unsigned seed = 1;
};

// Kibibytes of resident memory of a process, or -1.
long ResidentKiB(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string word;
  while (status >> word)
    if (word == "VmRSS:") {
      long kib = -1;
      status >> kib;
      return kib;
    }
  return -1;
}

class Soak {
 public:
  Soak(const Options& options, tw::test::GameProcess& game) : options_(options), game_(game), rng_(options.seed) {}

  // Plays the levels; false (with the reason printed) when the game went away or stopped playing.
  bool Run() {
    const std::vector<std::string> categories = tw::test::CatalogCategories();
    if (categories.empty()) return Fail("no categories in the catalog");
    if (!Call({{"cmd", "advance"}, {"seconds", 5}})) return false;
    const auto started = std::chrono::steady_clock::now();
    std::printf("levels  RSS MiB  seconds\n");
    for (int k = 0; k < options_.levels; ++k) {
      const std::string& category = categories[k % categories.size()];
      const int number = 1 + (k * 11) % 25;
      if (!PlayLevel(category, number)) return Fail(category + " " + std::to_string(number) + ": " + problem_);
      if ((k + 1) % 50 == 0) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("%6d  %7.1f  %7.0f\n", k + 1, ResidentKiB(game_.Pid()) / 1024.0, seconds);
        std::fflush(stdout);
      }
    }
    std::printf("%d levels: %d cleared, %d undos, %d random taps, %d keys, %d resizes, %d switches mid-load, "
                "%d tiles under a widget\n",
                options_.levels, cleared_, undos_, taps_, keys_, resizes_, switches_, covered_);
    if (covered_ > 0) std::printf("the last tap a widget took: %s\n", lastCovered_.c_str());
    return true;
  }

 private:
  bool Fail(const std::string& why) {
    std::printf("FAILED: %s\n", why.c_str());
    return false;
  }
  int Roll(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(int percent) { return Roll(1, 100) <= percent; }

  // The answer, or an empty object when the game has gone away. A refused request is no fault here: the
  // chaos asks for things that may not be there.
  json Ask(const json& req) {
    json a = game_.Call(req);
    const std::string error = a.is_object() ? a.value("error", "") : "";
    if (a.is_discarded() || error == "the game closed its output" || error == "no game process") {
      problem_ = "the game went away answering " + req.dump();
      return json::object();
    }
    return a;
  }
  bool Call(const json& req) { return !Ask(req).empty(); }
  json Dump() { return Ask({{"cmd", "dump"}, {"path", "GamePage/DataController"}}); }

  // Taps anywhere, keys of every kind and a picture of any shape from 16 x 16 to 8192 x 16 and back.
  bool Chaos() {
    static const char* kKeys[] = {"Escape", "Enter", "Tab", "Left", "Right", "Up", "Down", "Space",
                                  "Backspace", "H", "S", "U", "Z", "P", "F1", "F2"};
    const int n = Roll(0, 6);
    for (int i = 0; i < n; ++i) {
      switch (Roll(0, 2)) {
        case 0:
          ++taps_;
          if (!Call({{"cmd", "tap"}, {"x", Roll(-50, 3200)}, {"y", Roll(-50, 2000)}})) return false;
          break;
        case 1:
          ++keys_;
          if (!Call({{"cmd", "key"}, {"key", kKeys[Roll(0, std::size(kKeys) - 1)]}, {"ctrl", Chance(15)}}))
            return false;
          break;
        default: {
          ++resizes_;
          const int w = Chance(30) ? 8192 : Roll(16, 4096);
          const int h = Chance(30) ? 16 : Roll(16, std::max(16, 4194304 / w));
          if (!Call({{"cmd", "resize"}, {"w", w}, {"h", h}})) return false;
        }
      }
      if (!Call({{"cmd", "step"}, {"frames", Roll(0, 30)}})) return false;
    }
    return true;
  }

  // Closes every open panel the chaos left, with the key a player would use.
  bool CloseOverlays() {
    for (int i = 0; i < 8; ++i) {
      const json d = Dump();
      if (d.empty()) return false;
      if (d["page"]["overlays"].empty()) return true;
      if (!Call({{"cmd", "key"}, {"key", "Escape"}}) || !Call({{"cmd", "advance"}, {"seconds", 1.2}})) return false;
    }
    return true;
  }

  // The level is on the game page, loaded, its layers in place: the bot can plan and tap.
  static bool Ready(const json& d, const std::string& category, int number) {
    const json& board = d["board"];
    const json& play = d["play"];
    return d["page"]["shown"] == "GamePage" && board["category"] == category && board["level"] == number &&
           !board["loading"].get<bool>() && !play["adjustingCamera"].get<bool>() &&
           !play["loadingScreen"].get<bool>();
  }
  bool WaitReady(const std::string& category, int number, json& d, bool& ready) {
    ready = false;
    for (int i = 0; i < 40 && !ready; ++i) {
      d = Dump();
      if (d.empty()) return false;
      ready = Ready(d, category, number);
      if (!ready && !Call({{"cmd", "advance"}, {"seconds", 0.5}})) return false;
    }
    return true;
  }

  // Starts the level (sometimes after another one's load is cut short) and waits until it can be played.
  bool StartLevel(const std::string& category, int number, json& d) {
    if (Chance(25)) {
      ++switches_;
      if (!Call({{"cmd", "level"}, {"category", "Welcome"}, {"number", Roll(1, 25)}}) ||
          !Call({{"cmd", "step"}, {"frames", Roll(1, 40)}}))
        return false;
    }
    if (!Call({{"cmd", "level"}, {"category", category}, {"number", number}})) return false;
    bool ready = false;
    if (!WaitReady(category, number, d, ready)) return false;
    if (!ready) problem_ = "the level did not finish loading: " + d["play"].dump().substr(0, 300);
    return ready;
  }

  // A plan for the board as it lies now.
  bool Plan(const json& d, tw::SolveResult& plan) {
    // A board the budget does not settle (rare, after an undo) is played again from its start instead.
    plan = tw::test::ReadDumpedBoard(d["board"]).Solve(2000000);
    return plan.cleared;
  }

  bool TapPair(const TileCoord& a, const TileCoord& b, bool& reached) {
    reached = true;
    for (const TileCoord& c : {a, b}) {
      const json tap = Ask({{"cmd", "tap_tile"}, {"layer", c.layer}, {"grid", c.grid}, {"xPos", c.xPos},
                            {"yPos", c.yPos}});
      if (tap.empty()) return false;
      if (!tap.value("ok", false) || !tap["widget"].is_null()) {
        reached = false;
        lastCovered_ = tap.dump().substr(0, 200);
      }
    }
    // The match animation refuses the next pair for 0.8 s.
    return Call({{"cmd", "step"}, {"frames", 49}});
  }

  bool PlayLevel(const std::string& category, int number) {
    if (!Chaos() || !CloseOverlays()) return false;
    // Tiles are tapped on a picture of a playable shape.
    bool wide = Chance(50);
    if (!Call({{"cmd", "resize"}, {"w", wide ? 1280 : 540}, {"h", wide ? 800 : 960}})) return false;
    json d;
    if (!StartLevel(category, number, d)) return false;
    // Planned again whenever the board is not what the plan expects (an undo, a tap a panel took).
    for (int attempt = 0; attempt < 30; ++attempt) {
      if (Ready(d, category, number) && d["play"]["tilesLeft"].get<int>() == 0) {
        ++cleared_;
        // The celebration and the reward run their course now and then; otherwise the next level cuts in.
        return !Chance(20) || Call({{"cmd", "advance"}, {"seconds", 6}});
      }
      bool ready = false;
      if (!CloseOverlays() || !WaitReady(category, number, d, ready)) return false;
      tw::SolveResult plan;
      // Another level on the board (a key the chaos pressed took effect late), or a dead end after an undo.
      if (!ready || !Plan(d, plan)) {
        if (!StartLevel(category, number, d)) return false;
        continue;
      }
      for (const auto& [a, b] : plan.moves) {
        bool reached = false;
        if (!TapPair(a, b, reached)) return false;
        if (!reached) {
          // A widget lies over the tile in this shape of the picture: the other shape lays the page out anew.
          wide = !wide;
          if (!Call({{"cmd", "resize"}, {"w", wide ? 1280 : 540}, {"h", wide ? 800 : 960}}) ||
              !Call({{"cmd", "advance"}, {"seconds", 1}}))
            return false;
          ++covered_;
          break;
        }
        if (Chance(4)) {
          ++undos_;
          if (!Call({{"cmd", "key"}, {"key", "U"}}) || !Call({{"cmd", "step"}, {"frames", 30}})) return false;
          break;
        }
      }
      d = Dump();
      if (d.empty()) return false;
    }
    problem_ = "the board was not cleared: " + d["play"].dump().substr(0, 400);
    return false;
  }

  const Options& options_;
  tw::test::GameProcess& game_;
  std::mt19937 rng_;
  std::string problem_;
  std::string lastCovered_;  // the answer of the last tap a widget took, for the summary
  int cleared_ = 0, undos_ = 0, taps_ = 0, keys_ = 0, resizes_ = 0, switches_ = 0, covered_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--binary") options.binary = value;
    else if (flag == "--levels") options.levels = std::max(1, std::atoi(value.c_str()));
    else if (flag == "--seed") options.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
    else if (flag == "--data-dir") options.dataDir = value;
    else {
      std::fprintf(stderr, "unknown option %s\n", flag.c_str());
      return 2;
    }
  }
  if (options.binary.empty()) {
    std::fprintf(stderr, "usage: soak_sanitizer --binary PATH [--levels N] [--seed S] [--data-dir DIR]\n");
    return 2;
  }
  const bool ownFolder = options.dataDir.empty();
  if (ownFolder)
    options.dataDir = (std::filesystem::temp_directory_path() / ("tw_soak_" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(options.dataDir);
  bool passed = false;
  {
    tw::test::GameProcess game({options.binary, "--automate", "--seed", std::to_string(options.seed), "--data-dir",
                                options.dataDir});
    if (!game.Running()) {
      std::fprintf(stderr, "cannot start %s\n", options.binary.c_str());
      return 2;
    }
    Soak soak(options, game);
    passed = soak.Run();
    // The leak check runs as the game exits; a report makes the exit status non-zero.
    const int status = game.Quit();
    if (status != 0) {
      std::printf("FAILED: the game exited with status %d\n", status);
      passed = false;
    }
  }
  if (ownFolder) std::filesystem::remove_all(options.dataDir);
  return passed ? 0 : 1;
}
