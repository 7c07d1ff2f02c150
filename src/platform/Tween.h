#pragma once
// Value animation: tweens move a value from its current state to a target over a duration in seconds and
// sequences combine them. All advance once per frame in the world's tween step; callbacks run there.
// Guarantees callers rely on: a completion callback runs exactly once, on the frame the tween or sequence
// ends; Kill() stops where it is without completing; a paused tween/sequence keeps its position until played;
// Restart() starts again from the beginning. A tween placed in a sequence is driven by the sequence only.
// A sequence's own ease is Linear unless set. Destroying an object kills its tweens and every sequence that
// animates it (so no callback reaches a destroyed object through them).
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Math.h"

namespace tw {

class SceneObject;
class Random;

enum class Ease { Default, Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, OutBack };
float ApplyEase(Ease ease, float t);  // Default is OutQuad

enum class RotateMode { Fast, FastBeyond360 };  // Fast: the shortest way; FastBeyond360: full turns for >= 360

struct TweenState;  // internal

// A handle on a tween or a sequence; stays safe to use after the tween ended or was killed.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetLoops(int loops);           // count of plays; -1 = endless; each loop restarts from the start
  TweenHandle& SetDelay(float seconds);
  TweenHandle& OnComplete(std::function<void()> fn);
  TweenHandle& OnStepComplete(std::function<void()> fn);  // after every loop
  // The animated object says itself when the picture next changes (SecondsToNextChange): a slow drain that
  // shows a new whole pixel only now and then need not keep the window drawing every frame.
  TweenHandle& SetSelfPaced();

  void Kill();     // stops where it is; no completion callback
  void Pause();
  void Play();
  void Restart();  // from the beginning (and plays)
  void Complete(); // jumps to the end and completes now
  bool IsActive() const;   // not yet ended or killed
  bool IsPlaying() const;  // active and not paused
  float Elapsed() const;   // seconds into the current loop (delay excluded)
  float Duration() const;  // one loop, delay excluded

  const std::shared_ptr<TweenState>& State() const { return state_; }

 private:
  std::shared_ptr<TweenState> state_;
};

// A sequence: a timeline of tweens, intervals and callbacks.
class Sequence : public TweenHandle {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<TweenState> s) : TweenHandle(std::move(s)) {}
  Sequence& Append(const TweenHandle& tween);        // after everything before
  Sequence& Join(const TweenHandle& tween);          // together with the last appended one
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
};

class TweenManager {
 public:
  explicit TweenManager(Random* random = nullptr);  // random drives shake offsets
  ~TweenManager();

  TweenHandle Scale(SceneObject& obj, Vec3 target, float duration);
  TweenHandle Scale(SceneObject& obj, float target, float duration);
  TweenHandle Move(SceneObject& obj, Vec3 worldTarget, float duration);
  TweenHandle LocalMove(SceneObject& obj, Vec3 localTarget, float duration);
  TweenHandle Rotate(SceneObject& obj, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
  TweenHandle LocalRotate(SceneObject& obj, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
  TweenHandle ShakePosition(SceneObject& obj, float duration, Vec3 strength, int vibrato = 10,
                            float randomness = 90, bool snapping = false, bool fadeOut = true);
  // Any float value (camera size, slider value, image alpha, counters): reads the start value when it starts.
  TweenHandle Value(std::function<float()> get, std::function<void(float)> set, float target, float duration);
  Sequence NewSequence();

  // Marks the start of a frame: tweens created or restarted from now until this frame's Update (input and
  // routine steps) first advance on the next frame, so their time counts from when they were made.
  void BeginFrame();
  void Update(float dt);               // the per-frame tween step
  void KillAll();
  void KillTweensOf(const SceneObject* obj);  // also done when an object is destroyed
  int ActiveCount() const;
  // Game seconds until a playing tween next moves anything: 0 while one runs, the rest of the shortest
  // delay while all wait, infinite when none plays. Self-paced ones are left to their owners, and those that
  // move only switched-off objects change nothing on screen.
  double SecondsToNextChange() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tw
