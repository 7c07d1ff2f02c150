// The automation mode's "board" and "play" dump sections on a 144-tile level, from the game's state to the
// JSON text that goes into the answer line. A bot reads both after every pair, so their cost is paid per move.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Level144.h"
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

struct DumpSession : test::OwnedServices {
  ImageStore images{resources};
  std::unique_ptr<World> world;
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
  GameController* gc = nullptr;
  GamePageHud* hud = nullptr;

  DumpSession() : OwnedServices(TILEWISE_ASSETS_DIR, 3) {
    const Services s = With(&images);
    world = std::make_unique<World>(s);
    const test::GameView view(*world, 540, 960);
    camera = view.camera;
    canvas = view.canvas;
    prefs->SetInt("StartedPlay", 1);
    const auto [category, level] = LevelWith144Tiles(resources);
    GameContext context{*world, *canvas, *camera, s, nullptr, category, level, false, true, 3, {}, {}};
    BuildGameContent(context);
    auto* page = world->Root().FindAs<GamePage>("GamePage");
    gc = page->gameController;
    hud = page->hud;
    for (int i = 0; i < 600 && (gc->IsLoading() || i < 360); ++i) world->Step(1.0f / 60);
  }
};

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
