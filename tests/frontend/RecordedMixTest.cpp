// The mix as a player hears it: the game binary plays through SDL's disk driver in step with game time, from
// the launch through the menu music's loop seam, a level start, 40 effects over the game music, the level's
// end with the fireworks, a restart and a pause. The recording must never reach full scale, and where a sound
// stops or the music wraps to its start the waveform must not jump.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"
#include "platform/sdl/OggDecoder.h"
#include "support/AutomationPlayer.h"

namespace tw::test {
namespace {

using nlohmann::json;

constexpr double kRate = 44100;
constexpr double kFrameSeconds = 1.0 / 60;

// Stereo float frames as SDL's disk driver wrote them.
struct Recording {
  std::vector<float> s;  // interleaved
  size_t Frames() const { return s.size() / 2; }
  size_t At(double seconds) const { return std::min(Frames(), static_cast<size_t>(std::max(0.0, seconds * kRate))); }
  float Peak(size_t from, size_t to) const {
    float p = 0;
    for (size_t i = 2 * from; i < 2 * std::min(to, Frames()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
  }
  int Clipped() const {
    int n = 0;
    for (float v : s) n += std::fabs(v) >= 0.999f ? 1 : 0;
    return n;
  }
  // The largest change from one frame to the next, either side.
  float MaxStep(size_t from, size_t to) const {
    float m = 0;
    for (size_t i = std::max<size_t>(from, 1); i < std::min(to, Frames()); ++i)
      for (int c = 0; c < 2; ++c) m = std::max(m, std::fabs(s[2 * i + c] - s[2 * (i - 1) + c]));
    return m;
  }
};

Recording Read(const std::filesystem::path& file) {
  Recording r;
  const std::string bytes = ReadFile(file);
  r.s.resize(bytes.size() / sizeof(float));
  std::memcpy(r.s.data(), bytes.data(), r.s.size() * sizeof(float));
  return r;
}

struct Player : AutomationPlayer {
  std::vector<json> sounds;  // every sound request, in order
  explicit Player(const TempDir& data)
      : AutomationPlayer({TILEWISE_BINARY, "--automate", "--audio-device", "--data-dir", data.path().string(),
                          "--seed", "3"}) {}
  double Advance(double seconds) {
    const json a = Call({{"cmd", "advance"}, {"seconds", seconds}});
    Collect();
    return a.value("time", 0.0);
  }
  void Press(const std::string& name) {
    Call({{"cmd", "press"}, {"name", name}});
    Advance(1.2);
  }
  json Dump() {
    json d = Call({{"cmd", "dump"}});
    for (const json& s : d["sounds"]) sounds.push_back(s);
    return d;
  }
  void Collect() { Dump(); }
  double Time() { return Call({{"cmd", "step"}, {"frames", 0}}).value("time", 0.0); }
};

// Free tiles of a board section grouped by face.
std::map<int, std::vector<json>> FreeByFace(const json& board) {
  std::map<int, std::vector<json>> byFace;
  for (const json& t : board["tiles"])
    if (!t.value("isTile", true)) byFace[t.value("face", -1)].push_back(t);
  return byFace;
}

class SetEnv {
 public:
  SetEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old, had_ = true;
    setenv(name, value.c_str(), 1);
  }
  ~SetEnv() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

struct Scenario {
  std::string name;
  double from, to;
};

// One session of the game with its output recorded.
struct Session {
  TempDir data;
  std::filesystem::path file = data.path() / "mix.raw";
  SetEnv driver{"SDL_AUDIODRIVER", "disk"};
  SetEnv output{"SDL_DISKAUDIOFILE", file.string()};
  SetEnv delay{"SDL_DISKAUDIODELAY", "0"};
};

// Clears the board: pairs the free tiles by face, one pair at a time, waiting out each match.
void ClearBoard(Player& p, double settle, int& effects) {
  for (int round = 0; round < 60; ++round) {
    const json board = p.Dump()["board"];
    if (board["tiles"].empty()) return;
    const std::vector<json> pair = FirstFreePair(board);
    ASSERT_FALSE(pair.empty());
    for (const json& tile : pair) p.Call(TapTileRequest(tile));
    effects += 2;
    p.Advance(settle);
  }
}

TEST(RecordedMix, NoScenarioReachesFullScale) {
  Session session;
  std::vector<Scenario> scenarios;
  {
    Player p(session.data);
    ASSERT_TRUE(p.game.Running());
    scenarios.push_back({"launch", 0, p.Advance(5)});
    p.Press("Canvas/MenuPage/Buttons/NewGame");
    p.Press("Canvas/HowtoPlayPage/Skip");
    const double start = p.Time() - 1.2;
    double t = p.Advance(3);
    scenarios.push_back({"level start", start, t});

    // Effects over the game music: wrong pairs in quick succession, then the board cleared pair by pair.
    int effects = 0;
    const double playFrom = t;
    for (int wrong = 0; wrong < 12; ++wrong) {
      const auto byFace = FreeByFace(p.Dump()["board"]);
      ASSERT_GE(byFace.size(), 2u);
      p.Call(TapTileRequest(byFace.begin()->second[0]));
      p.Call(TapTileRequest(std::next(byFace.begin())->second[0]));
      p.Advance(0.15);
      effects += 2;
    }
    ClearBoard(p, 0.5, effects);
    EXPECT_GE(effects, 40);
    t = p.Time();
    scenarios.push_back({"40 effects over the music", playFrom, t});
    scenarios.push_back({"level end, fireworks", t, p.Advance(7)});
    EXPECT_EQ(p.game.Quit(), 0);
  }
  const Recording mix = Read(session.file);
  ASSERT_GT(mix.Frames(), static_cast<size_t>(20 * kRate));
  EXPECT_EQ(mix.Clipped(), 0);
  for (const Scenario& s : scenarios) {
    const float peak = mix.Peak(mix.At(s.from), mix.At(s.to));
    std::printf("scenario %-26s %6.1f..%6.1f s  peak %.3f (%.2f dBFS)\n", s.name.c_str(), s.from, s.to, peak,
                20 * std::log10(std::max(peak, 1e-9f)));
    EXPECT_LT(peak, 0.95f) << s.name;
  }
}

PcmClip Decode(const std::string& clip) {
  const std::string bytes = ReadFile(std::filesystem::path(TILEWISE_ASSETS_DIR) / (clip + ".ogg"));
  return DecodeOgg(std::make_shared<std::vector<unsigned char>>(bytes.begin(), bytes.end()), static_cast<int>(kRate));
}

// The largest frame-to-frame step of a decoded clip around its loop point: its last and first 50 ms, and the
// step from its last frame to its first.
float SeamSteps(const PcmClip& clip) {
  const size_t span = static_cast<size_t>(0.05 * kRate);
  const int c = clip.channels;
  auto at = [&](size_t frame, int ch) { return clip.samples[frame * static_cast<size_t>(c) + static_cast<size_t>(ch)]; };
  float m = 0;
  for (int ch = 0; ch < c; ++ch) {
    m = std::max(m, std::fabs(at(0, ch) - at(clip.frames - 1, ch)));
    for (size_t i = 1; i < span; ++i) {
      m = std::max(m, std::fabs(at(i, ch) - at(i - 1, ch)));
      m = std::max(m, std::fabs(at(clip.frames - i, ch) - at(clip.frames - i - 1, ch)));
    }
  }
  return m;
}

// Music alone (the sound switch off), so that every step in the recording is the music's or a stop's.
TEST(RecordedMix, StopsFadeAndTheMusicLoopHasNoSeam) {
  Session session;
  std::vector<json> sounds;
  {
    Player setup(session.data);
    setup.Advance(5);  // past the first run's defaults
    setup.Call({{"cmd", "pref_set"}, {"key", "Sound"}, {"int", 0}});
    EXPECT_EQ(setup.game.Quit(), 0);
  }
  {
    Player p(session.data);
    p.Advance(5);
    p.Advance(45);  // the menu music wraps once
    p.Call({{"cmd", "level"}, {"category", "Welcome"}, {"number", 1}});
    p.Advance(4);
    p.Call({{"cmd", "key"}, {"key", "Escape"}});  // pause: the game music stops
    p.Advance(1.5);
    p.Press("Canvas/GamePage/PausePanel/Box/Box/MainMenu");  // to the menu music
    p.Advance(1.5);
    p.Call({{"cmd", "level"}, {"category", "Welcome"}, {"number", 1}});
    p.Advance(4);
    int effects = 0;
    ClearBoard(p, 1.0, effects);  // the game music gives way to the fireworks
    p.Advance(7);
    p.Press("Canvas/GamePage/LevelCompletePanel/Box/Body/Restart");
    p.Advance(3);
    sounds = p.sounds;
    EXPECT_EQ(p.game.Quit(), 0);
  }
  const Recording mix = Read(session.file);
  EXPECT_EQ(mix.Clipped(), 0);

  // A stop fades its sound out: in the 100 ms after it no step passes 0.05 of full scale (a cut would drop the
  // music's whole level in one frame).
  int stops = 0;
  for (const json& s : sounds) {
    if (!s.value("stop", false) || s.value("channel", -1) < 1) continue;
    const double at = s.value("frame", 0) * kFrameSeconds;
    const float after = mix.MaxStep(mix.At(at), mix.At(at + 0.1));
    std::printf("stop %-16s at %7.3f s  largest step %.4f\n", s.value("name", "").c_str(), at, after);
    EXPECT_LE(after, 0.05f) << s.dump();
    ++stops;
  }
  EXPECT_GE(stops, 4);

  // The menu music's loop seam, one period after its first start: no step beyond those of the file itself.
  double menuStart = -1;
  for (const json& s : sounds)
    if (menuStart < 0 && s.value("name", "") == "menu_background" && !s.value("stop", false) &&
        s.value("channel", -1) > 0)
      menuStart = s.value("frame", 0) * kFrameSeconds;
  ASSERT_GE(menuStart, 0);
  const PcmClip menu = Decode("Audio/menu_background_0");
  ASSERT_GT(menu.frames, 0u);
  const double seam = menuStart + static_cast<double>(menu.frames) / kRate;
  // The start lands on the next block of the device after its frame: search a little past it.
  const float recorded = mix.MaxStep(mix.At(seam - 0.03), mix.At(seam + 0.06));
  std::printf("menu loop seam near %.3f s: step %.4f, the file's own %.4f\n", seam, recorded, SeamSteps(menu));
  EXPECT_LE(recorded, SeamSteps(menu) + 0.002f);
}

}  // namespace
}  // namespace tw::test
