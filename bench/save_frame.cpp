// What keeping the game in progress costs the frame that asks for it, on a 144-tile level built as the game
// builds it with a real data folder and preferences file: the save itself (the board and clock as records
// handed to the writer thread, which makes the file's text and writes it), the frames of a matched pair, an
// undo, a hint and a shuffle with that save (the world's step; the preferences' hand-over to their writer at
// the end of the frame is reported beside it, as commit_p50_us and commit_p99_us, and the whole booster frames,
// step and hand-over, as hint_frame_* and shuffle_frame_*, their hand-overs alone as booster_commit_*), and, to compare, the atomic write of the same file
// that the writer thread takes off the frame. Reports p50, p99 and the worst; the budget is 1 ms for the save
// on its frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Level144.h"
#include "board/GameController.h"
#include "platform/DataFolder.h"
#include "platform/ImageStore.h"
#include "platform/ui/Canvas.h"
#include "progress/DataController.h"
#include "progress/SavedGame.h"
#include "shell/GameContext.h"
#include "shell/GamePageHud.h"
#include "shell/GameSetup.h"
#include "shell/PlayAutomation.h"
#include "support/GameWorld.h"
#include "support/TempDir.h"

namespace tw {
namespace {

constexpr float kStep = 1.0f / 60;

struct SavingSession {
  test::TempDir dir;
  std::unique_ptr<test::OwnedServices> owned;
  std::unique_ptr<ImageStore> images;
  std::unique_ptr<DataFolder> data;
  std::unique_ptr<World> world;
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
  GameController* gc = nullptr;
  GamePageHud* hud = nullptr;
  DataController* catalog = nullptr;

  SavingSession() {
    owned = std::make_unique<test::OwnedServices>(TILEWISE_ASSETS_DIR, 3);
    owned->prefs = Preferences::Open(dir.path() / "prefs.sqlite3");
    images = std::make_unique<ImageStore>(owned->resources);
    data = std::make_unique<DataFolder>(dir.path());
    const Services s = owned->With(images.get(), data.get());
    world = std::make_unique<World>(s);
    const test::GameView view(*world, 540, 960);
    camera = view.camera;
    canvas = view.canvas;
    owned->prefs->SetInt("StartedPlay", 1);
    owned->prefs->SetInt("Hint", 1000000);
    owned->prefs->SetInt("Shuffle", 1000000);
    const auto [category, level] = LevelWith144Tiles(owned->resources);
    GameContext context(*world, *canvas, *camera, s);
    context.levelCategory = category;
    context.levelNumber = level;
    context.headless = true;
    context.seed = 3;
    BuildGameContent(context);
    auto* page = world->Root().FindAs<GamePage>("GamePage");
    gc = page->gameController;
    hud = page->hud;
    catalog = page->dataController;
    for (int i = 0; i < 600 && (gc->IsLoading() || i < 360); ++i) Frame({});
  }
  // A frame as the loop runs it: the world's step, then the preferences' commit (timed apart when asked).
  std::vector<double> commits;
  double lastWhole = 0;   // the last timed frame, step and preferences together
  double lastCommit = 0;  // its preferences' part
  void Frame(const std::vector<InputEvent>& input) {
    world->Step(kStep, input);
    owned->prefs->EndFrame();
  }
  double TimedFrame(const std::vector<InputEvent>& input) {
    const auto t0 = std::chrono::steady_clock::now();
    world->Step(kStep, input);
    const auto t1 = std::chrono::steady_clock::now();
    owned->prefs->EndFrame();
    const auto t2 = std::chrono::steady_clock::now();
    commits.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    lastWhole = std::chrono::duration<double, std::micro>(t2 - t0).count();
    lastCommit = commits.back();
    return std::chrono::duration<double, std::micro>(t1 - t0).count();
  }
  std::vector<InputEvent> TapOn(const Tile& tile) {
    Vec2 p;
    if (!TileTapPoint(*gc, tile, *camera, *canvas, p)) return {};
    return test::TapAt(*canvas, p);
  }
  std::vector<InputEvent> Key(tw::Key key) {
    InputEvent e{};
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    return {e};
  }
  // The first free pair, or nothing.
  bool FreePair(Tile*& a, Tile*& b) const {
    const std::vector<Tile*> free = gc->GetAllActiveTiles();
    for (size_t i = 0; i < free.size(); ++i)
      for (size_t j = i + 1; j < free.size(); ++j)
        if (free[i]->tileImage.sprite == free[j]->tileImage.sprite) {
          a = free[i];
          b = free[j];
          return true;
        }
    return false;
  }
  void Settle(int frames) {
    for (int i = 0; i < frames; ++i) Frame({});
    catalog->fileSystem.Flush();  // nothing measured waits behind a write still under way
    owned->prefs->Flush();
  }
};

void Report(benchmark::State& state, std::vector<double>& micros) {
  std::sort(micros.begin(), micros.end());
  if (micros.empty()) return;
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[static_cast<size_t>(0.99 * (micros.size() - 1))];
  state.counters["max_us"] = micros.back();
}

template <class Fn>
double Micros(Fn&& fn) {
  const auto t0 = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

// The save on the frame: records, text, hand-over.
void BM_SaveOnTheFrame(benchmark::State& state) {
  SavingSession s;
  std::vector<double> micros;
  for (auto _ : state) {
    micros.push_back(Micros([&] { s.gc->SaveDataAction(); }));
    state.PauseTiming();
    s.Settle(1);
    state.ResumeTiming();
  }
  state.counters["tiles"] = static_cast<double>(s.gc->GetAllEnabledTiles().size());
  Report(state, micros);
}
BENCHMARK(BM_SaveOnTheFrame)->Iterations(500)->Unit(benchmark::kMicrosecond);

// Whole frames that save: a pair's second tap, an undo (U), a hint (H), each with the preferences' commit.
void BM_FramesThatSave(benchmark::State& state) {
  SavingSession s;
  std::vector<double> pair, undo, hint, hintFrame, shuffleFrame, boosterCommit;
  for (auto _ : state) {
    state.PauseTiming();
    Tile* a = nullptr;
    Tile* b = nullptr;
    if (!s.FreePair(a, b)) {
      state.SkipWithError("no free pair");
      break;
    }
    s.Frame(s.TapOn(*a));
    const std::vector<InputEvent> second = s.TapOn(*b);
    state.ResumeTiming();
    pair.push_back(s.TimedFrame(second));
    state.PauseTiming();
    s.Settle(60);
    state.ResumeTiming();
    undo.push_back(s.TimedFrame(s.Key(Key::U)));
    state.PauseTiming();
    s.Settle(60);
    state.ResumeTiming();
    hint.push_back(s.TimedFrame(s.Key(Key::H)));
    hintFrame.push_back(s.lastWhole);
    boosterCommit.push_back(s.lastCommit);
    state.PauseTiming();
    s.Settle(30);
    s.Frame(s.TapOn(*a));  // the tap takes the hint off; a second deselects
    s.Frame(s.TapOn(*a));
    s.Settle(30);
    state.ResumeTiming();
    s.TimedFrame(s.Key(Key::S));
    shuffleFrame.push_back(s.lastWhole);
    boosterCommit.push_back(s.lastCommit);
    state.PauseTiming();
    s.Settle(120);  // the shuffle's animation
    state.ResumeTiming();
  }
  // What the frames did, to see that they did it: the pairs matched and the hints and shuffles spent.
  state.counters["tiles_left"] = static_cast<double>(s.gc->GetAllEnabledTiles().size());
  state.counters["boosters_spent"] = 2000000 - s.owned->prefs->GetInt("Hint") - s.owned->prefs->GetInt("Shuffle");
  std::vector<double> all = pair;
  Report(state, all);
  std::sort(undo.begin(), undo.end());
  std::sort(hint.begin(), hint.end());
  if (!undo.empty()) state.counters["undo_p99_us"] = undo[static_cast<size_t>(0.99 * (undo.size() - 1))];
  if (!hint.empty()) state.counters["hint_p99_us"] = hint[static_cast<size_t>(0.99 * (hint.size() - 1))];
  for (auto& [name, v] : {std::pair{"hint_frame", &hintFrame}, std::pair{"shuffle_frame", &shuffleFrame},
                            std::pair{"booster_commit", &boosterCommit}}) {
    std::sort(v->begin(), v->end());
    if (v->empty()) continue;
    state.counters[std::string(name) + "_p50_us"] = (*v)[v->size() / 2];
    state.counters[std::string(name) + "_p99_us"] = (*v)[static_cast<size_t>(0.99 * (v->size() - 1))];
    state.counters[std::string(name) + "_max_us"] = v->back();
  }
  std::sort(s.commits.begin(), s.commits.end());
  if (!s.commits.empty()) {
    state.counters["commit_p50_us"] = s.commits[s.commits.size() / 2];
    state.counters["commit_p99_us"] = s.commits[static_cast<size_t>(0.99 * (s.commits.size() - 1))];
  }
}
BENCHMARK(BM_FramesThatSave)->Iterations(100)->Unit(benchmark::kMicrosecond);

// To compare: the atomic write of the same file (temp file, flush to disk, rename), which the writer thread
// takes off the frame.
void BM_TheWriteTheThreadTakesOff(benchmark::State& state) {
  SavingSession s;
  const std::string text = SavedGameText(s.gc->CurrentSavedData());
  std::vector<double> micros;
  for (auto _ : state) micros.push_back(Micros([&] { s.data->WriteAllText("bench-copy.json", text); }));
  state.counters["bytes"] = static_cast<double>(text.size());
  Report(state, micros);
}
BENCHMARK(BM_TheWriteTheThreadTakesOff)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tw

BENCHMARK_MAIN();
