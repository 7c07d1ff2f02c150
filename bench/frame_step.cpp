// One frame of the world over a tree shaped like the board pool: 10 layers x 4 grids x 132 slots (5,280
// objects), most switched off and about 150 on, with a few tweens and routines running.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/DrawList.h"
#include "platform/World.h"

namespace {

using namespace tw;

// Stands in for a tile slot: draws two quads (body and face) when on.
class Slot : public SceneObject {
 public:
  using SceneObject::SceneObject;
  void Draw(DrawList& out) const override {
    WorldQuad q;
    q.centre = localPosition;
    out.world.push_back(q);
    out.world.push_back(q);
  }
};

// A few objects that want per-frame updates, like the timer and the background.
class Animated : public SceneObject {
 public:
  Animated() : SceneObject("animated") { WantUpdates(); }
  float phase = 0;
  void Update(float dt) override { phase += dt; }
  void LateUpdate(float dt) override { phase -= dt * 0.5f; }
};

struct Board {
  World world{Services{}};
  std::vector<Slot*> slots;
  std::vector<SceneObject*> layers;

  Board() {
    SceneObject& level = world.Root().AddChild("Level");
    for (int l = 0; l < 10; ++l) {
      SceneObject& layer = level.AddChild("Layer" + std::to_string(l));
      layers.push_back(&layer);
      for (int g = 1; g <= 4; ++g) {
        SceneObject& grid = layer.AddChild("Grid" + std::to_string(g));
        for (int i = 0; i < 132; ++i) {
          Slot& s = grid.AddChild<Slot>("Tile");
          s.localPosition = {static_cast<float>(i % 12), static_cast<float>(l), static_cast<float>(i / 12)};
          slots.push_back(&s);
        }
      }
    }
    for (int i = 0; i < 4; ++i) world.Root().AddChild<Animated>();
    SwitchLevel(150);
    // A handful of running animations and routines, as during play.
    for (int i = 0; i < 4; ++i) {
      world.Tweens().Scale(*slots[static_cast<size_t>(i)], 1.2f, 0.4f).SetLoops(-1);
    }
    Sequence pulse = world.Tweens().NewSequence();
    pulse.Append(world.Tweens().Scale(*layers[0], 1.1f, 0.4f)).Append(world.Tweens().Scale(*layers[0], 1, 0.4f));
    pulse.SetLoops(-1);
    for (int i = 0; i < 3; ++i) {
      world.StartRoutine(nullptr, []() -> Routine {
        for (;;) {
          co_await NextFrame{};
          co_await Seconds{0.5f};
        }
      }());
    }
  }

  // Switches every slot off and `on` slots spread over the first three layers back on, like a level load.
  void SwitchLevel(int on) {
    for (Slot* s : slots) s->SetActive(false);
    for (size_t l = 0; l < layers.size(); ++l) layers[l]->SetActive(l < 3);
    for (int i = 0; i < on; ++i) slots[static_cast<size_t>(i) * 528 * 3 / static_cast<size_t>(on)]->SetActive(true);
  }
};

void BM_FrameStep(benchmark::State& state) {
  Board board;
  for (auto _ : state) board.world.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameStep);

void BM_CollectDraws(benchmark::State& state) {
  Board board;
  DrawList out;
  for (auto _ : state) {
    out.Clear();
    board.world.CollectDraws(out);
    benchmark::DoNotOptimize(out.world.data());
  }
  state.counters["quads"] = static_cast<double>(out.world.size());
}
BENCHMARK(BM_CollectDraws);

void BM_SwitchLevel(benchmark::State& state) {
  Board board;
  for (auto _ : state) board.SwitchLevel(150);
}
BENCHMARK(BM_SwitchLevel);

void BM_FindByPath(benchmark::State& state) {
  Board board;
  for (auto _ : state) benchmark::DoNotOptimize(board.world.Root().Find("Level/Layer9/Grid4"));
}
BENCHMARK(BM_FindByPath);

}  // namespace

BENCHMARK_MAIN();
