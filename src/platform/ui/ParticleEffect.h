#pragma once
// Simple CPU particles drawn as soft dots over the widget's box: sparkle (twinkles all over it), dust
// (drifting up from its bottom), fire (flames rising from its bottom centre) and fireworks (bursts in its
// upper part). Driven by the frame's updates with its own seeded random source, so a run is repeatable and
// never disturbs the game's draws.
#include <vector>

#include "platform/DecorationBeat.h"
#include "platform/base/Random.h"
#include "platform/ui/Widget.h"

namespace tw {

class ParticleEffect : public Widget {
 public:
  enum class Style { Sparkle, Dust, Fire, Fireworks };
  explicit ParticleEffect(std::string name = "", Style style = Style::Sparkle, uint64_t seed = 1);

  Style style;
  ImageId image = 0;        // 0: the soft dot
  float emissionScale = 1;  // multiplies how many particles are made
  // A decoration moves on the shared decoration beat (platform/DecorationBeat.h) rather than every frame;
  // the level's celebrations leave it off and move every frame.
  bool onBeat = false;
  // A held decoration stands still, particles and all, and goes on from there when let go.
  bool held = false;
  static constexpr size_t kMaxParticles = 600;

  void Play();                   // starts emitting (from a fresh random sequence)
  void Stop(bool clear = false); // stops emitting; live particles fade out unless cleared
  bool IsPlaying() const { return playing_; }
  size_t ParticleCount() const { return particles_.size(); }

  const char* Kind() const override { return "ParticleEffect"; }
  void Update(float dt) override;
  double SecondsToNextChange() const override;
  void Paint(const WidgetPlacement& at, WidgetPainter& painter) const override;

 private:
  struct Particle {
    Vec2 pos, vel;     // layout units relative to the box's top-left corner, units per second
    float age = 0, life = 1, size = 10;
    Color color;
  };
  void Emit(Vec2 box, int count);
  void Burst(Vec2 box);
  float Rand(float lo, float hi) { return lo + (hi - lo) * random_.Value(); }

  uint64_t seed_;
  Random random_;
  bool playing_ = false;
  float pending_ = 0;  // fractional particles owed to the emission rate
  float burstTimer_ = 0;
  std::vector<Particle> particles_;
  DecorationBeat beat_;
};

}  // namespace tw
