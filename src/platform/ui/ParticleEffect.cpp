/*
 * Runs a small particle system in three stages: Update decides how much time has passed, then adds
 * new particles, then moves and ages the live ones and drops the expired. Emit makes the steady
 * styles and Burst the fireworks; both append to the same list. Positions are kept relative to the
 * widget's box in layout units, so Paint alone applies the canvas scale, and it works out size,
 * colour and opacity from each particle's age without changing any state.
 */
#include "platform/ui/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/World.h"
#include "platform/ui/Canvas.h"

namespace tw {
namespace {

constexpr float kPi = 3.14159265f;

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

const Color kFireworkColours[] = {{1, 0.35f, 0.35f, 1}, {1, 0.85f, 0.3f, 1}, {0.4f, 0.85f, 1, 1},
                                  {0.6f, 1, 0.45f, 1},  {1, 0.5f, 0.95f, 1}, {1, 1, 1, 1}};

}  // namespace

ParticleEffect::ParticleEffect(std::string name, Style s, uint64_t seed)
    : Widget(std::move(name)), style(s), seed_(seed), random_(seed) {
  raycastTarget = false;
  WantUpdates();
}

// Particles still alive from an earlier run stay. A zero burst timer makes fireworks go off on the
// first update that has time to spend.
void ParticleEffect::Play() {
  random_.Seed(seed_);
  beat_.Reset();
  playing_ = true;
  pending_ = 0;
  burstTimer_ = 0;
}

void ParticleEffect::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

// At the cap the rest of the count is dropped, not owed. Braced lists evaluate left to right, so
// the random draws keep a fixed order.
void ParticleEffect::Emit(Vec2 box, int count) {
  for (int i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
    Particle p;
    switch (style) {
      case Style::Sparkle:
        p.pos = {Rand(0, box.x), Rand(0, box.y)};
        p.vel = {0, -Rand(5, 25)};
        p.life = Rand(0.6f, 1.1f);
        p.size = Rand(16, 40);
        p.color = Mix(Color{1, 0.95f, 0.6f, 1}, Color::White(), Rand(0, 1));
        break;
      case Style::Dust:
        p.pos = {Rand(0, box.x), box.y - Rand(0, box.y * 0.2f)};
        p.vel = {Rand(-30, 30), -Rand(40, 90)};
        p.life = Rand(1.5f, 2.5f);
        p.size = Rand(10, 26);
        p.color = {0.82f, 0.76f, 0.66f, 0.6f};
        break;
      case Style::Fire:
        p.pos = {box.x / 2 + Rand(-0.22f, 0.22f) * box.x, box.y - Rand(0, 10)};
        // Speed follows the box height: at height 200 the fastest flame covers 220 units a second
        // and lives at most 0.9 s, so it rises under 198.
        p.vel = {Rand(-40, 40), -Rand(0.6f, 1.0f) * box.y * 1.1f};
        p.life = Rand(0.5f, 0.9f);
        p.size = Rand(0.18f, 0.3f) * std::min(box.x, box.y * 1.5f);
        p.color = {1, 0.9f, 0.35f, 1};
        break;
      case Style::Fireworks:
        break;
    }
    particles_.push_back(p);
  }
}

void ParticleEffect::Burst(Vec2 box) {
  const Vec2 centre{Rand(0.2f, 0.8f) * box.x, Rand(0.15f, 0.55f) * box.y};
  const Color colour = kFireworkColours[random_.Range(0, 6)];
  const int count = static_cast<int>(48 * emissionScale);
  for (int i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
    // Each spark has its own slice of the circle and strays up to half a slice: with 48 sparks,
    // 7.5 degrees each and up to 3.75 of stray. A count of 0 never reaches the division.
    const float angle = 2 * kPi * (static_cast<float>(i) + Rand(0, 0.5f)) / static_cast<float>(count);
    const float speed = Rand(0.6f, 1.0f) * std::min(box.x, box.y) * 0.9f;
    Particle p;
    p.pos = centre;
    p.vel = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.life = Rand(1.0f, 1.4f);
    p.size = Rand(12, 20);
    p.color = colour;
    particles_.push_back(p);
  }
}

double ParticleEffect::SecondsToNextChange() const {
  if (held || (!playing_ && particles_.empty())) return kNoChangeDue;
  const World* world = GetWorld();
  return onBeat && world ? beat_.SecondsToMove(world->Time()) : 0.0;
}

void ParticleEffect::Update(float dt) {
  const World* world = GetWorld();
  if (onBeat && world) {
    if (held) {
      beat_.Skip(world->Time());  // the time held is not made up afterwards
      return;
    }
    dt = beat_.Advance(world->Time(), dt);
  } else if (held) {
    return;
  }
  if (dt <= 0) return;
  const Canvas* canvas = GetCanvas();
  const Rect layout = canvas ? canvas->PlacementOf(*this).layout : Rect{0, 0, size.x, size.y};
  const Vec2 box{layout.w, layout.h};

  if (playing_) {
    if (style == Style::Fireworks) {
      burstTimer_ -= dt;
      if (burstTimer_ <= 0) {
        Burst(box);
        burstTimer_ += 0.7f;
      }
    } else {
      const float rate = style == Style::Sparkle ? 14 : style == Style::Dust ? 18 : 70;  // per second
      // Fractions carry over between steps: Sparkle at 0.05 s owes 0.7 and emits none, then owes
      // 1.4, emits one and keeps 0.4.
      pending_ += rate * emissionScale * dt;
      const int n = static_cast<int>(pending_);
      pending_ -= static_cast<float>(n);
      Emit(box, n);
    }
  }

  for (Particle& p : particles_) {
    p.age += dt;
    p.pos = p.pos + p.vel * dt;
    if (style == Style::Fireworks) {
      p.vel.y += 350 * dt;  // gravity
      // Drag keeps 30% of the speed per second however time is sliced, since two half-second steps
      // multiply to the same 0.3.
      p.vel = p.vel * std::pow(0.3f, dt);
    }
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleEffect::Paint(const WidgetPlacement& at, WidgetPainter& painter) const {
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    float size = p.size, a = 1;
    Color c = p.color;
    switch (style) {
      case Style::Sparkle:
        size *= std::sin(kPi * t);
        a = std::sin(kPi * t);
        break;
      case Style::Dust:
        // Fades in over the first fifth of its life, then out: t = 0.1 gives 0.5 * 0.9 = 0.45.
        a = std::min(1.0f, t * 5) * (1 - t);
        break;
      case Style::Fire:
        c = Mix(Color{1, 0.9f, 0.35f, 1}, Color{1, 0.2f, 0.05f, 1}, std::min(1.0f, t * 1.4f));
        size *= 1 - 0.7f * t;
        a = 1 - t;
        break;
      case Style::Fireworks:
        a = std::sqrt(1 - t);
        break;
    }
    if (size <= 0.5f || a <= 0.01f) continue;
    const Vec2 centre{at.origin.x + at.scale.x * (at.layout.x + p.pos.x),
                      at.origin.y + at.scale.y * (at.layout.y + p.pos.y)};
    // A mirrored (negative) scale still needs a positive width and height; the centre above keeps
    // the sign.
    const float w = size * std::abs(at.scale.x), h = size * std::abs(at.scale.y);
    CanvasQuad q;
    q.image = image ? image : kCircleImage;
    q.rect = {centre.x - w / 2, centre.y - h / 2, w, h};
    q.tint = Faded(c, a * at.alpha);
    painter.Quad(q, at);
  }
}

}  // namespace tw
