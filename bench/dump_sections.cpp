// The automation mode's "board" and "play" dump sections on a 144-tile level, from the game's state to the
// JSON text that goes into the answer line. A bot reads both after every pair, so their cost is paid per move.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GamePageSession.h"
#include "board/BoardDump.h"
#include "board/GameController.h"
#include "platform/ImageStore.h"
#include "platform/base/JsonWriter.h"
#include "platform/ui/Canvas.h"
#include "shell/GameContext.h"
#include "shell/GamePageHud.h"
#include "shell/GamePanel.h"
#include "shell/GameSetup.h"
#include "shell/PlayAutomation.h"
#include "support/GameWorld.h"

namespace tw {
namespace {

using DumpSession = GamePageSession;

void BM_BoardSection(benchmark::State& state) {
  DumpSession session;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text;
    JsonWriter out(text);
    DumpBoard(out, *session.gc, *session.camera, session.canvas->Space(), &session.images);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["tiles"] = static_cast<double>(session.gc->GetAllEnabledTiles().size());
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BoardSection)->Unit(benchmark::kMicrosecond);

void BM_PlaySection(benchmark::State& state) {
  DumpSession session;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text;
    JsonWriter out(text);
    DumpPlay(out, *session.gc, *session.hud, *session.camera);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PlaySection)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tw

BENCHMARK_MAIN();
