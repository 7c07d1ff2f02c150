// The mix itself, rendered block by block without a device: stops fade instead of cutting, a channel is free
// at once after its stop (a new start overlaps the old tail), loud overlaps are limited below full scale,
// and a streamed clip loops with no seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/sdl/AudioMixer.h"

namespace tw::test {
namespace {

constexpr int kRate = 44100;

// A decoded mono clip of `seconds` at a constant level: any cut shows as a step of the whole level.
MixSourcePtr Level(float level, double seconds) {
  auto s = std::make_shared<MixSource>();
  s->pcm.channels = 1;
  s->pcm.frames = static_cast<size_t>(seconds * kRate);
  s->pcm.samples.assign(s->pcm.frames, level);
  s->ready = true;
  return s;
}

struct Render {
  std::vector<float> out;  // every frame rendered so far, interleaved stereo
  void Run(AudioMixer& m, double seconds) {
    const size_t frames = static_cast<size_t>(seconds * kRate);
    for (size_t done = 0; done < frames; done += 512) {
      std::vector<float> block(2 * 512);
      m.Render(block.data(), 512);
      out.insert(out.end(), block.begin(), block.end());
    }
  }
  size_t Frames() const { return out.size() / 2; }
  float Left(size_t frame) const { return out[2 * frame]; }
  float MaxStep(size_t from) const {
    float s = 0;
    for (size_t i = std::max<size_t>(from, 1); i < Frames(); ++i) s = std::max(s, std::fabs(Left(i) - Left(i - 1)));
    return s;
  }
  // Frames from `from` until the level first falls to zero.
  size_t UntilSilent(size_t from) const {
    for (size_t i = from; i < Frames(); ++i)
      if (std::fabs(Left(i)) < 1e-6f) return i - from;
    return Frames() - from;
  }
};

TEST(AudioMixer, StopsFadeOutAndFreeTheChannelAtOnce) {
  AudioMixer m(kRate);
  m.SetChannels(3);
  m.Play(1, Level(0.5f, 10), 1, true);
  m.PlayOneShot(Level(0.3f, 10), 1);
  Render r;
  r.Run(m, 0.2);
  EXPECT_NEAR(r.Left(r.Frames() - 1), 0.8f, 1e-4);
  EXPECT_TRUE(m.IsPlaying(1));
  EXPECT_TRUE(m.IsPlaying(0));

  const size_t stopAt = r.Frames();
  m.Stop(1);
  m.StopOneShots();
  EXPECT_FALSE(m.IsPlaying(1));  // free at once; the tail fades on its own
  EXPECT_FALSE(m.IsPlaying(0));
  r.Run(m, 0.2);
  const double fade = static_cast<double>(r.UntilSilent(stopAt)) / kRate;
  EXPECT_GE(fade, 0.03);
  EXPECT_LE(fade, 0.08);
  EXPECT_LT(r.MaxStep(stopAt - 1), 0.001f);  // 0.8 spread over ~2200 frames
  EXPECT_EQ(m.Voices(), 0);
}

TEST(AudioMixer, ANewStartOnAStoppedChannelOverlapsTheOldTail) {
  AudioMixer m(kRate);
  m.SetChannels(2);
  m.Play(1, Level(0.4f, 10), 1, true);
  Render r;
  r.Run(m, 0.1);
  const size_t change = r.Frames();
  m.Stop(1);
  m.Play(1, Level(-0.4f, 10), 1, true);  // decoded clips start at once, the old one fades under them
  r.Run(m, 0.2);
  const size_t half = static_cast<size_t>(AudioMixer::kFadeSeconds * kRate / 2);
  EXPECT_NEAR(r.Left(change + half), 0.2f - 0.4f, 0.01f);
  EXPECT_NEAR(r.Left(r.Frames() - 1), -0.4f, 1e-4);
  EXPECT_TRUE(m.IsPlaying(1));
}

TEST(AudioMixer, OneShotsEndOnTheirOwnAndVolumeGlides) {
  AudioMixer m(kRate);
  m.SetChannels(2);
  m.PlayOneShot(Level(0.2f, 0.05), 1);
  m.Play(1, Level(0.2f, 0.05), 1, false);
  Render r;
  r.Run(m, 0.1);
  EXPECT_FALSE(m.IsPlaying(0));
  EXPECT_FALSE(m.IsPlaying(1));

  m.Play(1, Level(0.5f, 10), 1, true);
  r.Run(m, 0.05);
  const size_t change = r.Frames();
  m.SetVolume(1, 0.2f);
  r.Run(m, 0.1);
  EXPECT_LT(r.MaxStep(change - 1), 0.001f);
  EXPECT_NEAR(r.Left(r.Frames() - 1), 0.1f, 1e-4);
}

TEST(AudioMixer, LoudOverlapsAreLimitedBelowFullScale) {
  AudioMixer m(kRate);
  m.SetChannels(2);
  m.Play(1, Level(0.7f, 10), 1, true);
  for (int i = 0; i < 6; ++i) m.PlayOneShot(Level(0.6f, 0.3), 1);  // 4.3 in all
  Render r;
  r.Run(m, 1.2);
  float peak = 0;
  for (float v : r.out) peak = std::max(peak, std::fabs(v));
  EXPECT_LE(peak, 0.8915f);
  EXPECT_GT(peak, 0.85f);
  EXPECT_NEAR(r.Left(r.Frames() - 1), 0.7f, 0.02f);  // the limiter lets go once the overlap is over
}

TEST(AudioMixer, AStreamedClipLoopsWithNoSeamAndFadesIn) {
  std::ifstream in(std::string(TILEWISE_ASSETS_DIR) + "/Audio/menu_background_0.ogg", std::ios::binary);
  auto bytes = std::make_shared<std::vector<unsigned char>>(std::istreambuf_iterator<char>(in),
                                                            std::istreambuf_iterator<char>());
  const PcmClip whole = DecodeOgg(bytes, kRate);
  ASSERT_EQ(whole.channels, 2);
  auto source = std::make_shared<MixSource>();
  source->ogg = bytes;
  source->streamed = true;
  AudioMixer m(kRate);
  m.SetChannels(2);
  m.Play(1, source, 1, true);
  Render r;
  r.Run(m, static_cast<double>(whole.frames) / kRate + 0.5);
  EXPECT_TRUE(m.IsPlaying(1));
  EXPECT_LT(std::fabs(r.Left(0)), 0.001f);  // fades in from silence
  // Past the fade-in and across the wrap, the stream is the file sample for sample.
  const size_t fade = static_cast<size_t>(AudioMixer::kFadeSeconds * kRate) + 1;
  float worst = 0;
  for (size_t i = fade; i < r.Frames(); ++i) {
    const float want = whole.samples[2 * (i % whole.frames)];
    worst = std::max(worst, std::fabs(r.Left(i) - want));
  }
  EXPECT_LT(worst, 1e-5f);
  EXPECT_EQ(OggStream::Open(std::make_shared<std::vector<unsigned char>>(10, 7), kRate), nullptr);
  EXPECT_EQ(OggStream::Open(bytes, 48000), nullptr);  // a rate the mix does not run at
}

}  // namespace
}  // namespace tw::test
