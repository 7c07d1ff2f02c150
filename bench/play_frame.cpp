// One frame of play on a 144-tile level of the catalog, as the game runs it: input (taps through the canvas and the board
// picker), routines, tweens, per-frame updates, and the match frames with their board refresh, dead-end
// check and camera fit. The scripted player taps a free pair, waits for the match animation, and shuffles
// when stuck; frames spent loading a level are not counted. Reports p50, p99 and the worst frame.
// Two more draw the same board, settled, with its controls at 540 x 960 and 1080 x 1920 with the software
// renderer: a frame after a change of the controls only (the clock, a bar: the still board is reused), and
// a frame where the board itself moves every frame (all of it drawn), once the move has lasted half a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "GamePageSession.h"
#include "board/GameController.h"
#include "platform/DrawList.h"
#include "platform/ImageStore.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/ui/Canvas.h"
#include "progress/DataController.h"
#include "shell/GameContext.h"
#include "shell/GamePageHud.h"
#include "progress/DeadEndPanels.h"
#include "shell/GamePanel.h"
#include "shell/GameSetup.h"
#include "shell/PlayAutomation.h"
#include "support/GameWorld.h"

namespace tw {
namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kWidth = 540, kHeight = 960;

struct PlaySession : GamePageSession {
  std::vector<InputEvent> input;
  int wait = 0;            // frames until the next move
  Tile* second = nullptr;  // the partner to tap next frame

  explicit PlaySession(int width = kWidth, int height = kHeight)
      : GamePageSession(width, height, {{"Shuffle", 1000000}}) {}

  void Tap(const Tile& tile) {
    Vec2 p;
    if (!TileTapPoint(*gc, tile, *camera, *canvas, p)) return;
    input = test::TapAt(*canvas, p);
  }

  // Chooses this frame's input: the first tile of a free pair, its partner on the next frame, a shuffle key
  // when no free pair is left, or nothing while the last match animates.
  void PlanInput() {
    input.clear();
    if (second) {
      Tap(*second);
      second = nullptr;
      wait = 50;  // the match animation refuses the next pair for 0.8 s
      return;
    }
    if (--wait > 0) return;
    const std::vector<Tile*> free = gc->GetAllActiveTiles();
    for (size_t i = 0; i < free.size(); ++i)
      for (size_t j = i + 1; j < free.size(); ++j)
        if (free[i]->tileImage.sprite == free[j]->tileImage.sprite) {
          Tap(*free[i]);
          second = free[j];
          return;
        }
    // Stuck: close the dead-end panel first (as its close button does), then shuffle (S).
    for (Panel* panel : {static_cast<Panel*>(hud->OutOfMovementsPanel), static_cast<Panel*>(hud->stillOutOfMovementsPanel)})
      if (panel->ActiveSelf()) panel->Hide();
    InputEvent key{};
    key.type = InputEvent::Type::KeyDown;
    key.key = Key::S;
    input = {key};
    wait = 30;
  }

  // The board is cleared: close the panels over it and play the level again.
  bool NeedsRestart() const { return gc->Occupancy().Count() == 0; }
  void Restart() {
    gc->LoadLevel();
    Settle();
    wait = 0;
    second = nullptr;
  }
};

void BM_PlayFrame(benchmark::State& state) {
  PlaySession session;
  std::vector<double> micros;
  micros.reserve(1 << 16);
  long matches = 0;
  for (auto _ : state) {
    if (session.NeedsRestart()) {
      state.PauseTiming();
      session.Restart();
      state.ResumeTiming();
    }
    session.PlanInput();
    const size_t before = session.gc->allselectedTiles.size();
    const auto t0 = std::chrono::steady_clock::now();
    session.world->Step(kStep, session.input);
    const auto t1 = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    matches += session.gc->allselectedTiles.size() > before;
  }
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) { return micros.empty() ? 0.0 : micros[static_cast<size_t>(q * (micros.size() - 1))]; };
  state.counters["p50_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.empty() ? 0.0 : micros.back();
  state.counters["matches"] = static_cast<double>(matches);
}
BENCHMARK(BM_PlayFrame)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// Only the frames in which a pair goes: the tap, the refresh of the board, the dead-end check, the start of
// the match animation and of the camera fit.
void BM_MatchFrame(benchmark::State& state) {
  PlaySession session;
  std::vector<double> micros;
  for (auto _ : state) {
    state.PauseTiming();
    if (session.NeedsRestart()) session.Restart();
    // Step until the next frame is a pair's second tap.
    for (int guard = 0; guard < 200; ++guard) {
      session.PlanInput();
      if (session.second == nullptr && !session.input.empty() && session.wait == 50) break;
      session.world->Step(kStep, session.input);
    }
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    session.world->Step(kStep, session.input);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(micros.begin(), micros.end());
  if (!micros.empty()) {
    state.counters["p99_us"] = micros[static_cast<size_t>(0.99 * (micros.size() - 1))];
    state.counters["max_us"] = micros.back();
  }
}
BENCHMARK(BM_MatchFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

// Collecting and drawing one frame of the board with its controls, offscreen with SDL's software renderer.
void DrawBoardFrames(benchmark::State& state, bool boardMoves) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  PlaySession session(width, height);
  std::unique_ptr<SdlDisplay> display = SdlDisplay::OpenHeadless(width, height, session.images, &session.resources);
  if (!display) {
    state.SkipWithError("no software renderer");
    return;
  }
  session.canvas->SetTextMetrics(&display->Fonts());
  DrawList list;
  float nudge = 0.001f;
  auto frame = [&] {
    if (boardMoves) {
      session.camera->localPosition.x += nudge;
      nudge = -nudge;
    }
    list.Clear();
    session.world->CollectDraws(list);
    display->Render(list, *session.camera, Color{0.1f, 0.08f, 0.14f, 1});
    display->Present();
  };
  // Not counted: the first frames of a move, drawn before the painter keeps what it makes for the size.
  for (int i = 0; i < 30; ++i) frame();
  for (auto _ : state) frame();
  state.counters["tiles"] = static_cast<double>(session.gc->GetAllEnabledTiles().size());
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
void BM_DrawBoard(benchmark::State& state) { DrawBoardFrames(state, false); }
BENCHMARK(BM_DrawBoard)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_DrawMovingBoard(benchmark::State& state) { DrawBoardFrames(state, true); }
BENCHMARK(BM_DrawMovingBoard)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw

BENCHMARK_MAIN();
