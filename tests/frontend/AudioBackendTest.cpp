// The mixer backend keeps the channel contract: overlapping one-shots all sound on channel 0 and one stop
// cuts them; pooled channels play and stop on their own. The clip length comes from the file's headers.
#include <gtest/gtest.h>

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/ImageStore.h"
#include "platform/OggInfo.h"
#include "platform/Resources.h"
#include "platform/sdl/MixerAudioOutput.h"

namespace tw::test {
namespace {

TEST(AudioBackend, MixerOneShotsOverlapAndOneStopCutsThem) {
  Resources resources{TILEWISE_ASSETS_DIR};
  auto out = MixerAudioOutput::Open(resources);  // the dummy audio driver in the test run
  if (!out) GTEST_SKIP() << "no audio device";
  const ClipId music = out->LoadClip("Audio/menu_background_0");
  const ClipId click = out->LoadClip("Audio/fireworks_0");  // long enough to still sound when checked
  ASSERT_NE(click, 0);
  EXPECT_EQ(out->LoadClip("Audio/fireworks_0"), click);
  EXPECT_EQ(out->LoadClip("Audio/no_such_clip"), 0);
  out->PlayOneShot(click, 1);
  out->PlayOneShot(click, 1);
  EXPECT_TRUE(out->IsPlaying(0));
  const int pooled = out->AddChannel();
  EXPECT_EQ(pooled, 1);
  out->Play(pooled, music, 0.5f, true, 1);
  EXPECT_TRUE(out->IsPlaying(pooled));
  out->StopOneShots();
  EXPECT_FALSE(out->IsPlaying(0));
  EXPECT_TRUE(out->IsPlaying(pooled));  // the pool is not touched by the one-shot stop
  out->Stop(pooled);
  EXPECT_FALSE(out->IsPlaying(pooled));
  out->Play(7, music, 1, false, 1);  // no such channel: ignored
  EXPECT_FALSE(out->IsPlaying(7));
}

// Short clips are decoded ahead, on the decoding thread; music and the fireworks stream. What stays decoded
// for the whole catalogue fits in 2 MB.
TEST(AudioBackend, TheWholeCatalogueKeepsUnderTwoMegabytesDecoded) {
  Resources resources{TILEWISE_ASSETS_DIR};
  auto out = MixerAudioOutput::Open(resources);
  if (!out) GTEST_SKIP() << "no audio device";
  const auto catalogue = nlohmann::json::parse(resources.LoadText("AudioData").value_or("{}"));
  int clips = 0;
  for (const auto& [name, files] : catalogue["clips"].items())
    for (const auto& f : files) clips += out->LoadClip(f.get<std::string>()) != 0 ? 1 : 0;
  EXPECT_GE(clips, 15);
  out->WaitUntilDecoded();
  const size_t decoded = out->DecodedBytes();
  std::printf("decoded audio resident: %zu bytes\n", decoded);
  EXPECT_GT(decoded, 100000u);
  EXPECT_LE(decoded, 2u * 1024 * 1024);
  // Playing the music changes nothing: it streams.
  const int channel = out->AddChannel();
  out->Play(channel, out->LoadClip("Audio/game_background_0"), 1, true, 1);
  out->PlayOneShot(out->LoadClip("Audio/fireworks_0"), 1);
  EXPECT_TRUE(out->IsPlaying(channel));
  EXPECT_EQ(out->DecodedBytes(), decoded);
}

TEST(AudioBackend, LengthsAndSizesComeFromFileHeaders) {
  Resources resources{TILEWISE_ASSETS_DIR};
  const auto clip = resources.FindFile("Audio/button_0", ".ogg");
  ASSERT_TRUE(clip);
  const double seconds = OggVorbisDuration(*clip);
  EXPECT_GT(seconds, 0.01);
  EXPECT_LT(seconds, 5);
  EXPECT_EQ(OggVorbisDuration(resources.Root() / "AudioData.json"), 0);  // not Ogg
  EXPECT_EQ(OggVorbisDuration("/no/such/file.ogg"), 0);

  ImageStore images{resources};
  const ImageId body = images.Load("Tiles/yellow");
  EXPECT_EQ(images.Size(body), (Vec2{200, 280}));
  EXPECT_EQ(images.Name(body), "yellow");
  EXPECT_EQ(images.Load("Tiles/yellow"), body);
  EXPECT_EQ(images.Load("Tiles/none"), 0);
  EXPECT_EQ(images.Load("../etc/passwd"), 0);
  EXPECT_EQ(images.Size(0), (Vec2{}));
}

}  // namespace
}  // namespace tw::test
