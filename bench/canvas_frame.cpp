// The widget canvas's per-frame work for a page shaped like the level list (a scroll list of 120 buttons,
// each with a label and three star icons): painting it into a draw list, and the pointer-over-widget test
// the board asks on every tap.
#include <benchmark/benchmark.h>

#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollList.h"

namespace {

struct LevelPage {
  tw::World world{tw::Services{}};
  tw::Canvas* canvas;
  LevelPage() {
    canvas = &world.Root().AddChild<tw::Canvas>("Canvas");
    canvas->SetWindowSize(540, 960);
    auto& list = canvas->AddChild<tw::ScrollList>("Levels");
    list.Stretch(40);
    for (int i = 0; i < 120; ++i) {
      auto& b = list.Content().AddChild<tw::Button>("Level" + std::to_string(i));
      b.cornerRadius = 30;
      b.AddLabel(std::to_string(i + 1), 60);
      for (int s = 0; s < 3; ++s) {
        auto& star = b.AddChild<tw::Image>("Star" + std::to_string(s), tw::kCircleImage);
        star.Place({0.5f, 1}, {static_cast<float>(s - 1) * 60, -20}, {50, 50});
      }
    }
    list.LayoutGrid(4, {220, 220}, {30, 30});
  }
};

void BM_PaintLevelPage(benchmark::State& state) {
  LevelPage page;
  tw::DrawList list;
  for (auto _ : state) {
    list.Clear();
    page.world.CollectDraws(list);
    benchmark::DoNotOptimize(list.canvas.data());
  }
}
BENCHMARK(BM_PaintLevelPage);

void BM_PointerOverWidget(benchmark::State& state) {
  LevelPage page;
  float y = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(page.canvas->IsPointerOverWidget({540, y}));
    y = y > 1900 ? 0 : y + 37;
  }
}
BENCHMARK(BM_PointerOverWidget);

}  // namespace

BENCHMARK_MAIN();
