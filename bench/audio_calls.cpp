// What the game thread spends on sound: registering the whole catalogue (the launch), starting the music
// (its stream's headers are read then) and a one-shot. The audio itself is decoded elsewhere: short clips on
// the decoding thread, the music a block at a time on the device's thread. Runs on SDL's dummy driver.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Resources.h"
#include "platform/sdl/MixerAudioOutput.h"

namespace {

std::vector<std::string> CatalogueClips(const tw::Resources& resources) {
  std::vector<std::string> clips;
  const auto catalogue = nlohmann::json::parse(resources.LoadText("AudioData").value_or("{}"));
  for (const auto& [name, files] : catalogue["clips"].items())
    for (const auto& f : files) clips.push_back(f.get<std::string>());
  return clips;
}

std::unique_ptr<tw::MixerAudioOutput> OpenDummy(const tw::Resources& resources) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return tw::MixerAudioOutput::Open(resources);
}

void BM_RegisterTheCatalogue(benchmark::State& state) {
  tw::Resources resources{TILEWISE_ASSETS_DIR};
  const auto clips = CatalogueClips(resources);
  for (auto _ : state) {
    state.PauseTiming();
    auto out = OpenDummy(resources);
    if (!out) {
      state.SkipWithError("no audio device");
      return;
    }
    state.ResumeTiming();
    for (const std::string& c : clips) benchmark::DoNotOptimize(out->LoadClip(c));
    state.PauseTiming();
    out->WaitUntilDecoded();
    out.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RegisterTheCatalogue)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartTheGameMusic(benchmark::State& state) {
  tw::Resources resources{TILEWISE_ASSETS_DIR};
  auto out = OpenDummy(resources);
  if (!out) {
    state.SkipWithError("no audio device");
    return;
  }
  const tw::ClipId music = out->LoadClip("Audio/game_background_0");
  const int channel = out->AddChannel();
  for (auto _ : state) {
    out->Stop(channel);
    out->Play(channel, music, 1, true, 1);
  }
}
BENCHMARK(BM_StartTheGameMusic)->Unit(benchmark::kMicrosecond)->Iterations(40);

void BM_PlayAClick(benchmark::State& state) {
  tw::Resources resources{TILEWISE_ASSETS_DIR};
  auto out = OpenDummy(resources);
  if (!out) {
    state.SkipWithError("no audio device");
    return;
  }
  const tw::ClipId click = out->LoadClip("Audio/button_0");
  out->WaitUntilDecoded();
  for (auto _ : state) {
    out->PlayOneShot(click, 1);
    out->StopOneShots();
  }
}
BENCHMARK(BM_PlayAClick)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
BENCHMARK_MAIN();
