// What a frame that writes preferences costs: the hand-over of its changes to the writer thread (all the frame
// pays), the commit to disk that the writer then takes off the frame (to compare), and a cached read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/Preferences.h"

namespace {

std::filesystem::path TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tw-bench-XXXXXX").string();
  // mkdtemp writes the final name over the X's in place, so pattern has to be a writable string.
  return ::mkdtemp(pattern.data());
}

// A preferences file on disk with a player's worth of level keys, in a folder of its own that goes at the end;
// `change` runs once a loop with a counter that grows.
template <typename Change>
void OnAStoredFile(benchmark::State& state, Change change) {
  auto dir = TempFolder();
  {
    auto prefs = tw::Preferences::Open(dir / "prefs.db");
    for (int i = 0; i < 500; ++i) prefs->SetInt("Level_Animals_" + std::to_string(i), i);
    prefs->Flush();
    int coins = 0;
    for (auto _ : state) change(*prefs, ++coins);
  }
  std::filesystem::remove_all(dir);
}

void BM_EndFrameWithOneChangedKey(benchmark::State& state) {
  OnAStoredFile(state, [](tw::Preferences& prefs, int coins) {
    prefs.SetInt("Coins", coins);
    prefs.SetInt("Hint", coins);
    prefs.EndFrame();
  });
}
BENCHMARK(BM_EndFrameWithOneChangedKey)->Unit(benchmark::kMicrosecond);

// The commit itself, as the writer makes it: hand-over and wait until it is on disk.
void BM_CommitTheWriterTakesOff(benchmark::State& state) {
  OnAStoredFile(state, [](tw::Preferences& prefs, int coins) {
    prefs.SetInt("Coins", coins);
    prefs.Flush();
  });
}
BENCHMARK(BM_CommitTheWriterTakesOff)->Unit(benchmark::kMicrosecond);

void BM_EndFrameWithNothingChanged(benchmark::State& state) {
  auto prefs = tw::Preferences::InMemory();
  for (auto _ : state) prefs->EndFrame();
}
BENCHMARK(BM_EndFrameWithNothingChanged);

void BM_GetInt(benchmark::State& state) {
  auto prefs = tw::Preferences::InMemory();
  for (int i = 0; i < 500; ++i) prefs->SetInt("Level_Animals_" + std::to_string(i), i);
  const std::string key = "Level_Animals_250";
  for (auto _ : state) benchmark::DoNotOptimize(prefs->GetInt(key));
}
BENCHMARK(BM_GetInt);

}  // namespace
BENCHMARK_MAIN();
