/*
 * Applies one gain to both channels, carried from frame to frame and call to call, so their
 * balance holds.
 */
#include "platform/sdl/SoftLimiter.h"

#include <algorithm>
#include <cmath>

namespace tw {

SoftLimiter::SoftLimiter(int rate, float ceiling, float releaseSeconds)
    : ceiling_(ceiling), release_(1.0f - std::exp(-1.0f / (releaseSeconds * static_cast<float>(rate)))) {}

void SoftLimiter::Process(float* stereo, size_t frames) {
  for (size_t i = 0; i < frames; ++i) {
    float& l = stereo[2 * i];
    float& r = stereo[2 * i + 1];
    gain_ += (1.0f - gain_) * release_;
    const float peak = std::max(std::fabs(l), std::fabs(r)) * gain_;
    // With ceiling 0.891, gain 1 and a peak of 1.782, the gain halves and the peak lands on 0.891.
    if (peak > ceiling_) gain_ *= ceiling_ / peak;
    l *= gain_;
    r *= gain_;
  }
}

}  // namespace tw
