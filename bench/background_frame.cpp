// The picture behind the board, for each kind of animation: a still one (Background_26), the vertical scroll
// (Background_24), the slow zoom (Background_18), the zoom with dust (Background_20) and with fire
// (Background_21). One frame's animation step (the late update and the particles), and one frame drawn at
// 540 x 960 with the software renderer; the still picture is the baseline the others are read against.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/DrawList.h"
#include "platform/ImageStore.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/ui/Canvas.h"
#include "shell/Background.h"
#include "shell/GameBackground.h"
#include "shell/GameContext.h"
#include "support/GameWorld.h"

namespace tw {
namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kWidth = 540, kHeight = 960;
const char* const kBackgrounds[] = {"Background_26", "Background_24", "Background_18", "Background_20",
                                    "Background_21"};

struct BackgroundScene : test::OwnedServices {
  ImageStore images{resources};
  std::unique_ptr<World> world;
  Camera* camera = nullptr;
  Background* background = nullptr;

  explicit BackgroundScene(const std::string& name) : OwnedServices(TILEWISE_ASSETS_DIR, 3) {
    prefs->SetString("BG", name);
    const Services s = With(&images);
    world = std::make_unique<World>(s);
    const test::GameView view(*world, kWidth, kHeight);
    camera = view.camera;
    GameContext context(*world, *view.canvas, *camera, s);
    context.headless = true;
    context.seed = 3;
    background = &AddGameBackground(context);
    world->Root().FindAs<Canvas>("BackgroundCanvas")->SetWindowSize(kWidth, kHeight);
    // A few seconds in: the particle effects are at their steady count.
    for (int i = 0; i < 300; ++i) world->Step(kStep);
  }
};

void BM_BackgroundAnimate(benchmark::State& state) {
  BackgroundScene scene(kBackgrounds[state.range(0)]);
  for (auto _ : state) scene.world->Step(kStep);
  state.SetLabel(kBackgrounds[state.range(0)]);
  state.counters["animation"] = scene.background->animationType;
}
BENCHMARK(BM_BackgroundAnimate)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_BackgroundDraw(benchmark::State& state) {
  BackgroundScene scene(kBackgrounds[state.range(0)]);
  std::unique_ptr<SdlDisplay> display = SdlDisplay::OpenHeadless(kWidth, kHeight, scene.images, &scene.resources);
  if (!display) {
    state.SkipWithError("no software renderer");
    return;
  }
  DrawList list;
  for (auto _ : state) {
    scene.world->Step(kStep);
    list.Clear();
    scene.world->CollectDraws(list);
    display->Render(list, *scene.camera, Color{0, 0, 0, 1});
    display->Present();
  }
  state.SetLabel(kBackgrounds[state.range(0)]);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BackgroundDraw)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw

BENCHMARK_MAIN();
