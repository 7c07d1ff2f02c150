// The board refresh with the indexed free test against the plain reference, building the pool, and what a
// level's switch-on allocates per frame once a first level has been played.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "board/rules/FreeTileRule.h"
#include "board/GameController.h"
#include "board/TileSpriteStore.h"
#include "platform/Images.h"
#include "platform/Preferences.h"
#include "platform/base/Random.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "progress/DataController.h"

// Every allocation of the program is counted, so a stretch of work can be checked for allocating nothing.
// (The compiler cannot see that the replaced operator new hands out malloc memory.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long long> g_allocations{0};
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace tw {
namespace {

class NamedImages : public Images {
 public:
  ImageId Load(std::string_view path) override {
    auto [it, added] = ids_.emplace(std::string(path), static_cast<ImageId>(ids_.size() + 1));
    if (added) names_.push_back(std::string(path.substr(path.find_last_of('/') + 1)));
    return it->second;
  }
  std::string Name(ImageId id) const override {
    return id > 0 && id <= static_cast<ImageId>(names_.size()) ? names_[static_cast<size_t>(id - 1)] : "";
  }
  Vec2 Size(ImageId) const override { return {200, 280}; }

 private:
  std::map<std::string, ImageId> ids_;
  std::vector<std::string> names_;
};

// A stepped pyramid on grid 1: 8x8, 6x6, 6x4, 4x3, 4x2 = 144 tiles on five layers.
std::vector<TileCoord> Level144() {
  const int sizes[5][2] = {{8, 8}, {6, 6}, {4, 6}, {3, 4}, {2, 4}};
  std::vector<TileCoord> out;
  for (int l = 0; l < 5; ++l) {
    const int rows = sizes[l][0], cols = sizes[l][1];
    const int r0 = 2 + (8 - rows) / 2, c0 = 2 + (8 - cols) / 2;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) out.push_back(TileCoord{l, 1, r0 + r, c0 + c});
  }
  return out;
}

// Every grid-1 slot of all ten layers: the fullest board whose tiles do not overlap.
std::vector<TileCoord> FullBoard() {
  std::vector<TileCoord> out;
  for (int l = 0; l < kLayers; ++l)
    for (int r = 0; r < 12; ++r)
      for (int c = 0; c < 12; ++c) out.push_back(TileCoord{l, 1, r, c});
  return out;
}

std::string LayoutJson(const std::vector<TileCoord>& tiles) {
  int layers = 0;
  for (const TileCoord& t : tiles) layers = std::max(layers, t.layer + 1);
  std::string s = "{\"data\":[";
  for (int l = 0; l < layers; ++l) {
    s += std::string(l ? "," : "") + "{\"tilesData\":[";
    bool first = true;
    for (const TileCoord& t : tiles) {
      if (t.layer != l) continue;
      s += std::string(first ? "" : ",") + "{\"gridtype\":" + std::to_string(t.grid) +
           ",\"xpos\":" + std::to_string(t.xPos) + ",\"ypos\":" + std::to_string(t.yPos) + "}";
      first = false;
    }
    s += "]}";
  }
  return s + "]}";
}

// A world with the board pool built and a resource folder holding the benchmark's levels.
struct Board {
  std::filesystem::path root;
  std::unique_ptr<Preferences> prefs = Preferences::InMemory();
  std::unique_ptr<Resources> resources;
  Random random{5};
  NamedImages images;
  std::unique_ptr<World> world;
  TileSpriteStore store;
  DataController* data = nullptr;
  GameController* gc = nullptr;

  Board() {
    root = std::filesystem::temp_directory_path() / ("tw_bench_board_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Categories/B/Levels");
    std::filesystem::copy_file(std::filesystem::path(TILEWISE_ASSETS_DIR) / "../tests/board/fixtures/TileSpriteStore.json",
                               root / "TileSpriteStore.json", std::filesystem::copy_options::overwrite_existing);
    std::ofstream(root / "Categories/B/Levels/level_1.json") << LayoutJson(Level144());
    std::ofstream(root / "Categories/B/Levels/level_2.json") << LayoutJson(FullBoard());
    resources = std::make_unique<Resources>(root);
    Services s;
    s.prefs = prefs.get();
    s.resources = resources.get();
    s.random = &random;
    s.images = &images;
    world = std::make_unique<World>(s);
    store.Load(*resources, images, &random);
    data = &world->Root().AddChild<DataController>(prefs.get(), resources.get());
    gc = &world->Root().AddChild<GameController>(s);
    gc->tileSpriteStore = &store;
    gc->dataController = data;
    gc->CreateLayers();
  }
  ~Board() { std::filesystem::remove_all(root); }

  // Runs a level's load to its end; returns the largest number of allocations of one frame of the
  // tile switch-on (the forty frames that switch the grids on) and the frames' total.
  std::pair<long long, long long> Load(int level) {
    data->selectedCategoryName = "B";
    data->selectedLevel = level;
    gc->LoadLevel();
    long long worst = 0, total = 0;
    for (int frame = 0; gc->IsLoading() && frame < 200; ++frame) {
      const long long before = g_allocations.load();
      world->Step(1.0f / 60);
      const long long n = g_allocations.load() - before;
      total += n;
      // Frames 4..43 switch the grids on one per frame (the last of them also deals, which reads a file).
      if (frame >= 4 && frame < 43) worst = std::max(worst, n);
    }
    for (Layer* layer : gc->gameLayers) layer->localPosition.x = 0;
    return {worst, total};
  }
};

// The same refresh as GameController::RefreshGameLevel, each tile tested against every switched-on volume.
void RefreshReference(GameController& gc) {
  std::vector<TileCoord> on;
  for (const Tile* t : gc.GetAllEnabledTiles()) on.push_back(t->Coord());
  for (Layer* layer : gc.gameLayers) {
    if (!layer->ActiveSelf()) continue;
    layer->Reset();
    for (Grid* grid : layer->grids)
      for (Tile* t : grid->tiles)
        if (t->ActiveSelf()) t->ApplyFreeTest(IsBlockedReference(t->Coord(), on));
  }
}

Board& Shared() {
  static Board board;
  return board;
}

void Prepare(int level) {
  Board& b = Shared();
  if (b.data->selectedLevel != level) b.Load(level);
}

void BM_RefreshIndexed_144Tiles5Layers(benchmark::State& state) {
  Prepare(1);
  const long long before = g_allocations.load();
  for (auto _ : state) Shared().gc->RefreshGameLevel(false);
  state.counters["allocs_per_refresh"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["tiles"] = static_cast<double>(Shared().gc->Occupancy().Count());
}
BENCHMARK(BM_RefreshIndexed_144Tiles5Layers)->Unit(benchmark::kMicrosecond);

void BM_RefreshReference_144Tiles5Layers(benchmark::State& state) {
  Prepare(1);
  for (auto _ : state) RefreshReference(*Shared().gc);
}
BENCHMARK(BM_RefreshReference_144Tiles5Layers)->Unit(benchmark::kMicrosecond);

void BM_RefreshIndexed_FullTenLayers(benchmark::State& state) {
  Prepare(2);
  for (auto _ : state) Shared().gc->RefreshGameLevel(false);
  state.counters["tiles"] = static_cast<double>(Shared().gc->Occupancy().Count());
}
BENCHMARK(BM_RefreshIndexed_FullTenLayers)->Unit(benchmark::kMicrosecond);

void BM_RefreshReference_FullTenLayers(benchmark::State& state) {
  Prepare(2);
  for (auto _ : state) RefreshReference(*Shared().gc);
}
BENCHMARK(BM_RefreshReference_FullTenLayers)->Unit(benchmark::kMicrosecond);

void BM_BuildPool(benchmark::State& state) {
  Services s;
  for (auto _ : state) {
    World world(s);
    GameController& gc = world.Root().AddChild<GameController>(s);
    gc.CreateLayers();
    benchmark::DoNotOptimize(gc.gameLayers.data());
  }
}
BENCHMARK(BM_BuildPool)->Unit(benchmark::kMillisecond);

// Loads the 144-tile level after a first level: allocations of the worst switch-on frame, and in all.
void BM_SwitchOnAfterFirstLevel(benchmark::State& state) {
  Board& b = Shared();
  b.Load(2);
  long long worst = 0, total = 0;
  for (auto _ : state) {
    auto [w, t] = b.Load(1);
    worst = std::max(worst, w);
    total = t;
    b.data->selectedLevel = 0;
  }
  state.counters["allocs_worst_switch_on_frame"] = static_cast<double>(worst);
  state.counters["allocs_whole_load"] = static_cast<double>(total);
}
BENCHMARK(BM_SwitchOnAfterFirstLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace tw

BENCHMARK_MAIN();
