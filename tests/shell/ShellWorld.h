#pragma once
// A world for the shell's pages and panels: the canvas, a silent recording audio output with a small sound
// catalogue, in-memory preferences, and helpers to read the sound requests made.
#include <memory>
#include <string>
#include <vector>

#include "frontend/FrontendFixture.h"
#include "platform/Preferences.h"
#include "platform/RecordingAudioOutput.h"
#include "platform/Resources.h"
#include "shell/AudioProvider.h"
#include "support/TempDir.h"

namespace tw::test {

struct ShellWorld {
  TempDir dir;
  std::unique_ptr<Resources> resources;
  std::unique_ptr<RecordingAudioOutput> out;
  std::unique_ptr<Preferences> prefs = Preferences::InMemory();
  std::unique_ptr<UiWorld> ui;
  AudioProvider* audio = nullptr;

  ShellWorld() {
    dir.Write("AudioData.json",
              R"({"clips": {"button": ["Audio/b"], "menu_background": ["Audio/m"], "game_background": ["Audio/g"]}})");
    for (const char* f : {"b", "m", "g"}) dir.Write(std::string("Audio/") + f + ".ogg", "not really audio");
    resources = std::make_unique<Resources>(dir.path());
    out = std::make_unique<RecordingAudioOutput>(resources.get());
    Services s;
    s.prefs = prefs.get();
    s.resources = resources.get();
    s.audio = out.get();
    ui = std::make_unique<UiWorld>(s);
    audio = &ui->world->Root().AddChild<AudioProvider>(ui->world->GetServices());
  }
  Canvas& canvas() { return *ui->canvas; }
  // The requests since the last call, as "name" for plays, "music:name" for music and "stop:name" for stops.
  std::vector<std::string> Sounds() {
    std::vector<std::string> names;
    for (const SoundRequest& r : out->TakeRequests())
      names.push_back(r.stop ? "stop:" + r.name : (r.music ? "music:" : "") + r.name);
    return names;
  }
};

}  // namespace tw::test
