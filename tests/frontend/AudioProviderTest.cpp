// Sounds by name: the switches gate effects and music and the flags callers rely on; one-shots overlap on
// channel 0 and one stop cuts them all; looping and pitched sounds take pooled channels, never channel 0,
// and the latest looping start of a name is the one a stop reaches.
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "platform/base/Random.h"
#include "platform/RecordingAudioOutput.h"
#include "platform/Resources.h"
#include "shell/AudioProvider.h"
#include "shell/SettingsController.h"

namespace tw::test {
namespace {

using Kind = RecordingAudioOutput::Event::Kind;

struct AudioScene {
  TempDir dir;
  std::unique_ptr<Resources> resources;
  std::unique_ptr<RecordingAudioOutput> out;
  // The picking test starts its own Random with this same seed, so the two must change together.
  Random random{11};
  PlayerSettings settings;
  std::unique_ptr<World> world;
  AudioProvider* audio = nullptr;

  explicit AudioScene(bool withCatalogue = true, bool withSettings = true) {
    if (withCatalogue) {
      dir.Write("AudioData.json",
                R"({"clips": {"button": ["Audio/button_0", "Audio/button_1"], "select": ["Audio/select_0"],
                    "menu_background": ["Audio/menu_0"], "game_background": ["Audio/game_0"],
                    "fireworks": ["Audio/fireworks_0"], "stars": []}})");
      for (const char* f : {"button_0", "button_1", "select_0", "menu_0", "game_0", "fireworks_0"})
        dir.Write(std::string("Audio/") + f + ".ogg", "not really audio");
    }
    resources = std::make_unique<Resources>(dir.path());
    out = std::make_unique<RecordingAudioOutput>(resources.get());
    Services s;
    s.resources = resources.get();
    s.audio = out.get();
    s.random = &random;
    if (withSettings) s.settings = &settings;
    world = std::make_unique<World>(s);
    audio = &world->Root().AddChild<AudioProvider>(s);
    for (const char* f : {"button_0", "button_1", "select_0", "fireworks_0"})
      out->SetClipDuration(out->LoadClip(std::string("Audio/") + f), 0.5);
    out->SetClipDuration(out->LoadClip("Audio/menu_0"), 30);
  }
  void At(double t) {
    world->Step(static_cast<float>(t - world->Time()), {});
    out->SetTime(static_cast<uint64_t>(t * 60), t);
  }
  int Count(Kind kind) const {
    int n = 0;
    for (const auto& e : out->Events()) n += e.kind == kind ? 1 : 0;
    return n;
  }
};

TEST(AudioProvider, FirstUseLoadsTheCatalogueAndMakesTwoChannels) {
  AudioScene s;
  ASSERT_TRUE(s.audio->audioData);
  EXPECT_EQ(s.audio->audioData->effectToClipMap.at("button").size(), 2u);
  ASSERT_NE(s.audio->audioPlayer, nullptr);
  EXPECT_EQ(s.audio->audioPlayer->Name(), "AudioPlayer");
  EXPECT_EQ(s.audio->audioSources.size(), 2u);
  EXPECT_EQ(s.audio->audioSources[0].Channel(), 0);
  EXPECT_EQ(AudioProvider::FindIn(s.world->Root()), s.audio);
}

TEST(AudioProvider, SwitchesGatePlaybackAndTheFlags) {
  // The last two rows are the crossed ones: an effect plays with music off, and music plays with
  // effects off, so each switch acts on its own kind alone.
  struct Case { bool music, letSound, letMusic, plays, setsMusicFlag; };
  for (const Case c : {Case{false, true, true, true, false}, Case{false, false, true, false, false},
                       Case{true, true, true, true, true}, Case{true, true, false, false, false},
                       Case{false, true, false, true, false}, Case{true, false, true, true, true}}) {
    SCOPED_TRACE(std::to_string(c.music) + std::to_string(c.letSound) + std::to_string(c.letMusic));
    AudioScene s;
    s.settings.letSound = c.letSound;
    s.settings.letMusic = c.letMusic;
    if (c.music) s.audio->PlayEffectMusic("menu_background", 1, 1, true);
    else s.audio->PlayEffectSound("button", 1, 1, false);
    EXPECT_TRUE(s.audio->isPlaying);  // set by every request, even a silenced one
    EXPECT_EQ(s.audio->isplayingMusic, c.setsMusicFlag);
    // An effect at pitch 1 goes out as a OneShot and looping music as a Play, so the sum covers
    // both kinds of row.
    EXPECT_EQ(s.Count(Kind::OneShot) + s.Count(Kind::Play), c.plays ? 1 : 0);
    // Silenced music must leave no entry, or a later stop by name would reach for a channel it
    // never took.
    EXPECT_EQ(s.audio->loopingSounds.count("menu_background"), c.music && c.plays ? 1u : 0u);
  }
}

TEST(AudioProvider, SilencedMusicLeavesTheMusicFlagAsItWas) {
  AudioScene s;
  s.audio->PlayEffectMusic("menu_background", 1, 1, true);
  s.settings.letMusic = false;
  s.audio->PlayEffectMusic("fireworks", 1, 1, false);
  EXPECT_TRUE(s.audio->isplayingMusic);  // still the earlier music's flag
}

TEST(AudioProvider, WithoutSettingsBothSwitchesCountAsOn) {
  AudioScene s(true, false);
  {
    SettingsController first;
    SettingsController second;  // the first created stays the instance
    EXPECT_EQ(SettingsController::Instance(), &first);
  }
  // Locals are destroyed in reverse order, second before first, so the instance is gone once the
  // first one ends. The requests below then run with neither settings in the Services nor a
  // controller alive.
  EXPECT_EQ(SettingsController::Instance(), nullptr);
  s.audio->PlayEffectSound("button", 1, 1, false);
  s.audio->PlayEffectMusic("fireworks", 1, 1, false);
  EXPECT_EQ(s.Count(Kind::OneShot) + s.Count(Kind::Play), 2);
}

TEST(AudioProvider, OneShotsOverlapOnChannelZeroAndOneStopCutsThemAll) {
  AudioScene s;
  s.audio->PlayEffectSound("button", 1, 1, false);
  s.At(0.1);
  s.audio->PlayEffectSound("button", 1, 1, false);
  EXPECT_EQ(s.out->SoundingOneShots(), 2);
  EXPECT_TRUE(s.audio->audioSources[0].IsPlaying());
  EXPECT_EQ(s.audio->audioSources.size(), 2u);  // no pooled channel was needed
  s.audio->StopCurrentOneShotEffect();
  EXPECT_EQ(s.out->SoundingOneShots(), 0);
  EXPECT_FALSE(s.audio->isPlaying);
  EXPECT_FALSE(s.audio->isplayingMusic);

  s.audio->PlayEffectSound("button", 1, 1, false);
  // The clock still stood at 0.1 s when this one started, so it ends at 0.6 s.
  s.At(0.7);  // a one-shot ends on its own after its length
  EXPECT_EQ(s.out->SoundingOneShots(), 0);
}

// Controls that click in the same frame, or a frame apart, would stack into one loud burst: the same name
// within 30 ms of game time sounds once, while the random source moves as if each had played.
TEST(AudioProvider, TheSameNameWithinThirtyMillisecondsPlaysOnce) {
  AudioScene s;
  const auto& clips = s.audio->audioData->effectToClipMap.at("button");
  Random expected(11);
  s.audio->PlayEffectSound("button", 1, 1, false);
  s.audio->PlayEffectSound("button", 1, 1, false);
  s.audio->PlayEffectSound("button", 1, 1, false);
  s.At(1.0 / 60);
  s.audio->PlayEffectSound("button", 1, 1, false);
  s.audio->PlayEffectSound("select", 1, 1, false);  // another name sounds
  EXPECT_EQ(s.Count(Kind::OneShot), 2);
  for (int i = 0; i < 4; ++i) expected.Range(0, 2);
  expected.Range(0, 1);  // the select
  s.At(0.05);  // 50 ms after the first: a new click
  s.audio->PlayEffectSound("button", 1, 1, false);
  EXPECT_EQ(s.Count(Kind::OneShot), 3);
  EXPECT_EQ(s.out->Events().back().clip, clips[static_cast<size_t>(expected.Range(0, 2))]);
  EXPECT_TRUE(s.audio->isPlaying);
  const auto requests = s.out->TakeRequests();
  ASSERT_EQ(requests.size(), 6u);
  EXPECT_EQ(requests[1].channel, -1);  // noted, but merged into the first
  EXPECT_EQ(requests[3].channel, -1);

  // A stop in between ends the merge: stop and start in one frame restarts the music.
  s.audio->PlayEffectMusic("menu_background", 1, 1, true);
  s.audio->PlayEffectMusic("menu_background", 1, 1, true);
  EXPECT_EQ(s.Count(Kind::Play), 1);
  s.audio->StopEffect("menu_background");
  s.audio->PlayEffectMusic("menu_background", 1, 1, true);
  EXPECT_EQ(s.Count(Kind::Play), 2);
  s.audio->StopCurrentOneShotEffect();
  s.audio->PlayEffectSound("button", 1, 1, false);
  EXPECT_EQ(s.Count(Kind::OneShot), 4);
}

TEST(AudioProvider, LoopingOrPitchedSoundsTakeThePoolNeverChannelZero) {
  AudioScene s;
  s.audio->PlayEffectSound("select", 1, 1, true);    // looping at pitch 1
  s.audio->PlayEffectSound("button", 1, 1.5f, false);  // pitched one-shot
  EXPECT_EQ(s.Count(Kind::OneShot), 0);
  ASSERT_EQ(s.Count(Kind::Play), 2);
  EXPECT_EQ(s.out->Events()[0].channel, 1);
  EXPECT_TRUE(s.out->Events()[0].loop);
  EXPECT_EQ(s.out->Events()[1].channel, 2);  // channel 1 was busy: a third channel is added
  EXPECT_FLOAT_EQ(s.out->Events()[1].pitch, 1.5f);
  EXPECT_EQ(s.audio->loopingSounds.at("select"), 1);
  EXPECT_EQ(s.audio->loopingSounds.count("button"), 0u);

  s.At(1);  // the pitched one-shot (0.5 s) is over: its channel goes back to the pool
  s.audio->PlayEffectSound("button", 0.5f, 2, false);
  // Channel 1 still loops select, so the freed channel 2 is reused and no fourth channel is made.
  EXPECT_EQ(s.out->Events().back().channel, 2);
  EXPECT_FLOAT_EQ(s.out->Events().back().volume, 0.5f);
  EXPECT_EQ(s.audio->audioSources.size(), 3u);  // channels are never removed
}

TEST(AudioProvider, ASecondLoopingStartIsRecordedOverTheFirst) {
  AudioScene s;
  s.audio->PlayEffectMusic("menu_background", 1, 1, true);
  s.At(0.5);
  s.audio->PlayEffectMusic("menu_background", 1, 1, true);
  EXPECT_EQ(s.audio->loopingSounds.at("menu_background"), 2);
  EXPECT_TRUE(s.out->IsPlaying(1));
  EXPECT_TRUE(s.out->IsPlaying(2));
  s.audio->StopEffect("menu_background");
  EXPECT_TRUE(s.out->IsPlaying(1));  // the earlier one plays on until stopped by other means
  EXPECT_FALSE(s.out->IsPlaying(2));
  EXPECT_FALSE(s.audio->isPlaying);
  EXPECT_FALSE(s.audio->isplayingMusic);
  EXPECT_EQ(s.audio->loopingSounds.at("menu_background"), 2);  // the name stays recorded

  // The stop reaches the recorded channel whatever it plays now.
  s.audio->PlayEffectSound("select", 1, 1, true);  // takes channel 2 again
  EXPECT_EQ(s.audio->loopingSounds.at("select"), 2);
  s.audio->StopEffect("menu_background");
  EXPECT_FALSE(s.out->IsPlaying(2));
}

TEST(AudioProvider, StopOfANameNeverStartedLoopingChangesNothing) {
  AudioScene s;
  s.audio->PlayEffectMusic("fireworks", 1, 1, false);  // music, but not looping
  ASSERT_TRUE(s.audio->isPlaying && s.audio->isplayingMusic);
  // Both flags are up and one start is recorded before the stops, so a flag cleared or an event
  // added by either stop would show.
  const size_t events = s.out->Events().size();
  s.audio->StopEffect("fireworks");
  s.audio->StopEffect("no such sound");
  EXPECT_TRUE(s.audio->isPlaying);
  EXPECT_TRUE(s.audio->isplayingMusic);
  EXPECT_EQ(s.out->Events().size(), events);
}

TEST(AudioProvider, EmptyPicksAndMissingCataloguesPlayNothingButKeepTheFlags) {
  AudioScene s;
  // An empty clip list and an unknown name end the same way, and the effect request that follows
  // does not clear the music flag set by this one.
  s.audio->PlayEffectMusic("stars", 1, 1, false);  // no clips
  s.audio->PlayEffectSound("not in the catalogue", 1, 1, false);
  EXPECT_TRUE(s.audio->isPlaying);
  EXPECT_TRUE(s.audio->isplayingMusic);  // set even when the pick was empty
  EXPECT_EQ(s.Count(Kind::OneShot) + s.Count(Kind::Play), 0);

  AudioScene bare(false);
  bare.audio->PlayEffectMusic("menu_background", 1, 1, true);
  EXPECT_TRUE(bare.audio->isplayingMusic);
  EXPECT_TRUE(bare.out->Events().empty());
}

TEST(AudioProvider, ClipsArePickedWithTheWorldsRandomSource) {
  AudioScene s;
  Random expected(11);
  const auto& clips = s.audio->audioData->effectToClipMap.at("button");
  for (int i = 0; i < 12; ++i) {
    s.At(0.1 * i);
    s.audio->PlayEffectSound("button", 1, 1, false);
    EXPECT_EQ(s.out->Events().back().clip, clips[static_cast<size_t>(expected.Range(0, 2))]);
  }
}

TEST(AudioProvider, RequestsAreNotedForTheAutomationDump) {
  AudioScene s;
  s.At(2);
  s.audio->PlayEffectSound("button", 1, 1, false);
  s.settings.letMusic = false;
  s.audio->PlayEffectMusic("menu_background", 1, 1, true);
  s.audio->StopCurrentOneShotEffect();
  // Requests are noted whether or not they sound, and stops are noted too, hence three notes for
  // one sound. Taking the notes empties the list.
  const auto notes = s.out->TakeRequests();
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0].name, "button");
  EXPECT_EQ(notes[0].channel, 0);
  EXPECT_FALSE(notes[0].music);
  EXPECT_EQ(notes[0].frame, 120u);
  EXPECT_EQ(notes[1].channel, -1);  // silenced
  EXPECT_TRUE(notes[1].music && notes[1].loop);
  EXPECT_TRUE(notes[2].stop);
  EXPECT_TRUE(s.out->TakeRequests().empty());
}

}  // namespace
}  // namespace tw::test
