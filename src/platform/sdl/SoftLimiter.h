#pragma once
// The last stage of the mix: holds every output sample under a ceiling a little below full scale. A frame
// that would pass the ceiling pulls the gain down at once (no sample ever passes it); the gain then recovers
// smoothly, so a loud overlap of effects and music is turned down instead of clipped.
#include <cstddef>

namespace tw {

class SoftLimiter {
 public:
  explicit SoftLimiter(int rate, float ceiling = kCeiling, float releaseSeconds = 0.12f);

  // Interleaved stereo, in place.
  void Process(float* stereo, size_t frames);
  float Gain() const { return gain_; }

  static constexpr float kCeiling = 0.891f;  // -1 dBFS

 private:
  float ceiling_;
  float release_;  // per-frame share of the way back to unity
  float gain_ = 1;
};

}  // namespace tw
