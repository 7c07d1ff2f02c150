// One frame (World::Step) with the category page shown: all 17 category cards of the shipped catalog built,
// the list at rest, and the list gliding after a wheel turn every second. Reports p50, p99 and the worst
// frame. Two more measure painting the page and showing it (reading the catalog and building every card).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/DrawList.h"
#include "platform/ImageStore.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/Camera.h"
#include "platform/World.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/base/Random.h"
#include "platform/ui/Canvas.h"
#include "progress/CategoriesCoinsUnlock.h"
#include "progress/CategoriesController.h"
#include "progress/DataController.h"
#include "look/PageTexts.h"

namespace tw {
namespace {

constexpr float kStep = 1.0f / 60;

// The page's links lead nowhere here: the benchmark only shows the page.
struct NoLinks final : PageLinks {
  void NextPage() override {}
  void Back() override {}
  void OpenStore() override {}
  void ApplyTexts() override {}
  void RefreshCoins() override {}
  void PlayMenuMusic() override {}
};

struct CategoryPage {
  std::unique_ptr<Preferences> prefs = Preferences::InMemory();
  Resources resources{TILEWISE_ASSETS_DIR};
  ImageStore images{resources};
  Random random{1};
  PageTexts texts;
  NoLinks links;
  std::unique_ptr<World> world;
  Canvas* canvas = nullptr;
  CategoriesController* page = nullptr;

  CategoryPage() {
    Services services;
    services.prefs = prefs.get();
    services.resources = &resources;
    services.random = &random;
    services.images = &images;
    world = std::make_unique<World>(services);
    canvas = &world->Root().AddChild<Canvas>("Canvas");
    canvas->SetWindowSize(1080, 1920);
    canvas->SetImages(&images);
    world->AddInputHandler(canvas);
    auto& data = world->Root().AddChild<DataController>(prefs.get(), &resources);
    auto& prices = world->Root().AddChild<CategoriesCoinsUnlock>(&resources);
    // Some progress, so the cards show real numbers.
    for (int k = 1; k <= 10; ++k) prefs->SetInt("Stars ofWelcome/" + std::to_string(k), 2);
    page = &canvas->AddChild<CategoriesController>(data, *prefs, prices, texts, &images, links);
    page->SetActive(true);
    world->Step(kStep);
  }
  ~CategoryPage() { world.reset(); }
};

void Report(benchmark::State& state, std::vector<double>& micros) {
  std::sort(micros.begin(), micros.end());
  if (micros.empty()) return;
  auto at = [&](double q) { return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))]; };
  state.counters["p50_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
}

void BM_CategoryPageFrame(benchmark::State& state) {
  CategoryPage p;
  if (p.page->categoryButtons.size() != 17) {
    state.SkipWithError("the shipped catalog did not give 17 cards");
    return;
  }
  std::vector<double> micros;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    p.world->Step(kStep);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  Report(state, micros);
}
BENCHMARK(BM_CategoryPageFrame)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_CategoryPageScrollFrame(benchmark::State& state) {
  CategoryPage p;
  std::vector<double> micros;
  int frame = 0;
  float notches = -3;
  for (auto _ : state) {
    std::vector<InputEvent> input;
    if (frame++ % 60 == 0) {
      InputEvent wheel{};
      wheel.type = InputEvent::Type::Wheel;
      wheel.position = {540, 1000};
      wheel.wheel = notches;
      input.push_back(wheel);
      if (frame % 600 == 1) notches = -notches;  // back and forth along the list
    }
    const auto t0 = std::chrono::steady_clock::now();
    p.world->Step(kStep, input);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  Report(state, micros);
}
BENCHMARK(BM_CategoryPageScrollFrame)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// Painting the shown page into a draw list (the canvas's rough text measure stands in for the fonts).
void BM_CategoryPageDraw(benchmark::State& state) {
  CategoryPage p;
  DrawList list;
  for (auto _ : state) {
    list.Clear();
    p.world->CollectDraws(list);
    benchmark::DoNotOptimize(list.canvas.data());
  }
  state.counters["quads"] = static_cast<double>(list.canvas.size());
}
BENCHMARK(BM_CategoryPageDraw)->Unit(benchmark::kMicrosecond);

void BM_CategoryPageShow(benchmark::State& state) {
  CategoryPage p;
  for (auto _ : state) {
    p.page->SetActive(false);
    p.page->SetActive(true);
    p.world->Step(kStep);  // releases the destroyed cards
  }
}
BENCHMARK(BM_CategoryPageShow)->Unit(benchmark::kMicrosecond);

// Scrolling the list at 60 Hz as the window would: a wheel turn every few frames, the step, and the frame drawn
// offscreen at 540 x 960 with SDL's software renderer. Reports the frames per second it could keep.
void BM_ScrollDrawnInSoftware(benchmark::State& state) {
  CategoryPage page;
  std::unique_ptr<SdlDisplay> display = SdlDisplay::OpenHeadless(540, 960, page.images, &page.resources);
  if (!display) {
    state.SkipWithError("no software renderer");
    return;
  }
  page.canvas->SetWindowSize(540, 960);
  page.canvas->SetTextMetrics(&display->Fonts());
  Camera camera;
  camera.SetViewport(540, 960);
  DrawList list;
  int frame = 0;
  std::vector<double> micros;
  for (auto _ : state) {
    std::vector<InputEvent> input;
    if (frame++ % 20 == 0) {
      InputEvent wheel{};
      wheel.type = InputEvent::Type::Wheel;
      wheel.position = {540, 960};
      wheel.wheel = (frame / 200) % 2 == 0 ? -2.0f : 2.0f;
      input.push_back(wheel);
    }
    const auto t0 = std::chrono::steady_clock::now();
    page.world->Step(kStep, input);
    list.Clear();
    page.world->CollectDraws(list);
    display->Render(list, camera, Color{0.1f, 0.08f, 0.14f, 1});
    display->Present();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  Report(state, micros);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScrollDrawnInSoftware)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw

BENCHMARK_MAIN();
