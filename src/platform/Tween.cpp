#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "platform/Log.h"
#include "platform/base/Random.h"
#include "platform/SceneObject.h"

namespace tw {

namespace {

// Frame times are floats summed in doubles; a loop within this of its end has ended (a fixed 1/60 step
// reaches 0.8 s on frame 48, not 49).
constexpr double kTimeEpsilon = 1e-5;

constexpr float kPi = 3.14159265358979323846f;

float LerpExact(float a, float b, float e) { return e >= 1 ? b : (e <= 0 ? a : a + (b - a) * e); }
Vec3 LerpExact(Vec3 a, Vec3 b, float e) {
  return {LerpExact(a.x, b.x, e), LerpExact(a.y, b.y, e), LerpExact(a.z, b.z, e)};
}

// Signed difference from `from` to `to` the shortest way round, in (-180, 180].
float ShortestDelta(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

float RotationEnd(float from, float target, RotateMode mode) {
  if (mode == RotateMode::FastBeyond360 && std::fabs(target) >= 360) return target;
  return from + ShortestDelta(from, target);
}

}  // namespace

float ApplyEase(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::Default:
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    case Ease::OutCubic: {
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      const float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

struct TweenRegistry {
  std::vector<std::shared_ptr<TweenState>> list;
  bool frameOpen = false;  // between BeginFrame and Update
};

// One tween or sequence. Top-level ones are driven by the manager; nested ones by their sequence.
struct TweenState : std::enable_shared_from_this<TweenState> {
  virtual ~TweenState() = default;

  // settings
  double duration = 0;  // one loop
  double delay = 0;
  int loops = 1;
  Ease ease = Ease::Default;
  std::function<void()> onComplete, onStepComplete;
  const SceneObject* target = nullptr;

  // progress
  bool started = false;    // start values read
  bool completed = false;
  bool killed = false;
  bool paused = false;
  bool selfPaced = false;  // its owner reports when the picture changes
  bool inSequence = false;
  bool listed = false;     // in the registry's list
  bool skipFrame = false;  // made during the open frame: first advance on the next one
  double delayElapsed = 0;
  double elapsed = 0;      // within the current loop
  int loopsDone = 0;
  unsigned generation = 0; // bumped by a restart, so a callback that restarts us ends the running advance
  std::weak_ptr<TweenRegistry> registry;

  bool Active() const { return !killed && !completed; }

  virtual void Begin() {}                    // reads the start values
  virtual void Render(double position) = 0;  // shows the state at this time within a loop
  virtual void RewindLoop() { Render(0); }   // back to how a loop starts
  virtual void Kill() { killed = true; }
  virtual bool Targets(const SceneObject* obj) const { return target == obj; }
  // False when all it moves is switched off (a pulse on a hidden panel): then it changes nothing on screen.
  virtual bool MayShow() const { return !target || target->ActiveInHierarchy(); }

  float Eased(double position) const {
    const float t = duration > 0 ? static_cast<float>(position / duration) : 1.0f;
    return ApplyEase(ease, t);
  }

  bool Advance(double dt);  // true when it completed during this call
  void CompleteNow();
  void ResetToStart();      // progress back to zero, start values kept
  void RestartFromBeginning();
};

bool TweenState::Advance(double dt) {
  if (!Active()) return false;
  if (dt < 0) dt = 0;
  if (delayElapsed < delay) {
    delayElapsed += dt;
    if (delayElapsed + kTimeEpsilon < delay) return false;
    dt = std::max(0.0, delayElapsed - delay);
    delayElapsed = delay;
  }
  const unsigned gen = generation;
  if (!started) {
    started = true;
    Begin();
  }
  elapsed += dt;
  for (;;) {
    if (elapsed + kTimeEpsilon < duration) {
      Render(elapsed);
      return false;
    }
    // A loop ends on this frame: land exactly on its end.
    Render(duration);
    if (!Active() || generation != gen) return false;
    const double over = elapsed - duration;
    ++loopsDone;
    if (onStepComplete) onStepComplete();
    if (!Active() || generation != gen) return false;
    if (loops >= 0 && loopsDone >= loops) {
      completed = true;
      elapsed = duration;
      if (onComplete) onComplete();
      return true;
    }
    // Every loop starts again from the beginning.
    RewindLoop();
    elapsed = std::max(0.0, over);
    if (duration <= kTimeEpsilon) return false;  // endless zero-length loops: one per frame
  }
}

void TweenState::CompleteNow() {
  if (!Active()) return;
  delayElapsed = delay;
  if (!started) {
    started = true;
    Begin();
  }
  const unsigned gen = generation;
  Render(duration);
  elapsed = duration;
  loopsDone = loops > 0 ? loops : loopsDone + 1;
  if (!Active() || generation != gen) return;
  if (onStepComplete) onStepComplete();
  if (!Active() || generation != gen) return;
  completed = true;
  if (onComplete) onComplete();
}

void TweenState::ResetToStart() {
  if (started) RewindLoop();
  elapsed = 0;
  delayElapsed = 0;
  loopsDone = 0;
  completed = false;
}

void TweenState::RestartFromBeginning() {
  if (killed || inSequence) return;  // a nested tween follows its sequence
  ResetToStart();
  paused = false;
  ++generation;
  if (auto reg = registry.lock()) {
    skipFrame = reg->frameOpen;
    if (!listed) {
      listed = true;
      reg->list.push_back(shared_from_this());
    }
  }
}

namespace {

// A float read and written through functions (camera size, slider value, alpha, counters).
struct ValueTween : TweenState {
  std::function<float()> get;
  std::function<void(float)> set;
  float from = 0, to = 0;
  void Begin() override { from = get ? get() : 0; }
  void Render(double position) override {
    if (set) set(LerpExact(from, to, Eased(position)));
  }
};

// Scale, move and rotate of a scene object.
struct TransformTween : TweenState {
  enum class Channel { Scale, LocalMove, Move, LocalRotate, Rotate } channel = Channel::Scale;
  SceneObject* obj = nullptr;
  Vec3 goal{};  // as given
  RotateMode mode = RotateMode::Fast;
  Vec3 from{}, to{};

  void Begin() override {
    switch (channel) {
      case Channel::Scale:
        from = obj->localScale;
        to = goal;
        break;
      case Channel::LocalMove:
        from = obj->localPosition;
        to = goal;
        break;
      case Channel::Move:
        from = obj->WorldPosition();
        to = goal;
        break;
      case Channel::LocalRotate:
      case Channel::Rotate: {
        // A world rotation target becomes a local one against the parent's current rotation.
        Vec3 local = goal;
        if (channel == Channel::Rotate && obj->Parent()) local = goal - obj->Parent()->WorldEuler();
        from = obj->localEuler;
        to = {RotationEnd(from.x, local.x, mode), RotationEnd(from.y, local.y, mode),
              RotationEnd(from.z, local.z, mode)};
        break;
      }
    }
  }
  void Render(double position) override {
    const Vec3 v = LerpExact(from, to, Eased(position));
    switch (channel) {
      case Channel::Scale: obj->localScale = v; break;
      case Channel::LocalMove: obj->localPosition = v; break;
      case Channel::Move: obj->SetWorldPosition(v); break;
      case Channel::LocalRotate:
      case Channel::Rotate: obj->localEuler = v; break;
    }
  }
};

// Shakes the world position through pre-drawn offsets and comes back to where it started.
struct ShakeTween : TweenState {
  SceneObject* obj = nullptr;
  std::vector<Vec3> points;  // offsets reached at 1/n, 2/n, ... of the way; the last one is zero
  bool snapping = false;
  Vec3 start{};

  void Begin() override { start = obj->WorldPosition(); }
  void Render(double position) override {
    const float e = Eased(position);
    if (e >= 1 || e <= 0 || points.empty()) {
      obj->SetWorldPosition(start);
      return;
    }
    const float u = e * static_cast<float>(points.size());
    const size_t i = std::min(points.size() - 1, static_cast<size_t>(u));
    const float frac = u - static_cast<float>(i);
    const Vec3 a = i == 0 ? Vec3{} : points[i - 1];
    const Vec3 off = a + (points[i] - a) * frac;
    Vec3 p = start + off;
    if (snapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
    obj->SetWorldPosition(p);
  }
};

}  // namespace

// A timeline of nested tweens and callbacks placed at fixed times.
struct SequenceState : TweenState {
  struct Item {
    double at = 0;
    std::shared_ptr<TweenState> tween;  // or
    std::function<void()> callback;
    bool fired = false;
  };
  std::vector<Item> items;  // by start time, stable
  double lastStart = 0;     // where Join places
  double intervalEnd = 0;   // end marked by intervals
  double prevPos = 0;       // timeline position already shown in this loop

  SequenceState() { ease = Ease::Linear; }

  static double ItemEnd(const Item& it) {
    if (!it.tween) return it.at;
    return it.at + it.tween->delay + it.tween->duration * std::max(1, it.tween->loops);
  }
  double End() const {
    double end = intervalEnd;
    for (const Item& it : items) end = std::max(end, ItemEnd(it));
    return end;
  }
  void Insert(Item item) {
    auto pos = std::upper_bound(items.begin(), items.end(), item.at,
                                [](double at, const Item& other) { return at < other.at; });
    items.insert(pos, std::move(item));
    duration = End();
  }

  void Begin() override { duration = End(); }

  void Render(double position) override {
    double pos = position;
    if (ease != Ease::Linear && ease != Ease::Default && duration > 0) {
      pos = std::clamp(static_cast<double>(ApplyEase(ease, static_cast<float>(position / duration))), 0.0, 1.0) *
            duration;
    }
    const bool atEnd = position + kTimeEpsilon >= duration;
    const unsigned gen = generation;
    // Index-based: a callback may append to this sequence.
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].at > pos + kTimeEpsilon) break;
      if (items[i].callback) {
        if (!items[i].fired) {
          items[i].fired = true;
          auto fn = items[i].callback;
          fn();
        }
      } else if (items[i].tween && items[i].tween->Active()) {
        std::shared_ptr<TweenState> t = items[i].tween;
        const double from = std::max(prevPos, items[i].at);
        t->Advance(std::max(0.0, pos - from));
        if (atEnd && t->Active() && Active() && generation == gen) t->CompleteNow();
      }
      if (!Active() || generation != gen) return;
    }
    prevPos = pos;
  }

  void RewindLoop() override {
    for (size_t i = items.size(); i-- > 0;) {
      Item& it = items[i];
      it.fired = false;
      if (it.tween && !it.tween->killed) it.tween->ResetToStart();
    }
    prevPos = 0;
  }

  void Kill() override {
    killed = true;
    for (Item& it : items) {
      if (it.tween) it.tween->Kill();
    }
  }

  bool Targets(const SceneObject* obj) const override {
    for (const Item& it : items) {
      if (it.tween && it.tween->Targets(obj)) return true;
    }
    return false;
  }

  bool MayShow() const override {
    for (const Item& it : items) {
      if (!it.tween || it.tween->MayShow()) return true;
    }
    return items.empty();
  }
};

// --- handles ---

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (state_) state_->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops) {
  if (state_) state_->loops = loops == 0 ? 1 : std::max(-1, loops);
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (state_) state_->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (state_) state_->onComplete = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> fn) {
  if (state_) state_->onStepComplete = std::move(fn);
  return *this;
}

void TweenHandle::Kill() {
  if (state_) state_->Kill();
}

void TweenHandle::Pause() {
  if (state_ && !state_->inSequence) state_->paused = true;
}

void TweenHandle::Play() {
  if (!state_ || state_->inSequence || !state_->paused) return;
  state_->paused = false;
  // Played during a frame's input or routines: its time runs from the next frame, like a new tween's.
  if (auto reg = state_->registry.lock()) state_->skipFrame = reg->frameOpen;
}

void TweenHandle::Restart() {
  if (state_) state_->RestartFromBeginning();
}

void TweenHandle::Complete() {
  if (state_ && !state_->inSequence) state_->CompleteNow();
}

bool TweenHandle::IsActive() const { return state_ && state_->Active(); }

bool TweenHandle::IsPlaying() const { return IsActive() && !state_->paused; }

TweenHandle& TweenHandle::SetSelfPaced() {
  if (state_) state_->selfPaced = true;
  return *this;
}

float TweenHandle::Elapsed() const { return state_ ? static_cast<float>(state_->elapsed) : 0; }

float TweenHandle::Duration() const { return state_ ? static_cast<float>(state_->duration) : 0; }

// --- sequences ---

namespace {
SequenceState* AsSequence(const std::shared_ptr<TweenState>& s) { return dynamic_cast<SequenceState*>(s.get()); }
}  // namespace

namespace {
// Hands a tween over to a sequence (the manager stops driving it); false when it cannot be placed.
bool TakeIntoSequence(SequenceState* seq, const std::shared_ptr<TweenState>& self,
                      const std::shared_ptr<TweenState>& t) {
  if (!seq || !t) return false;
  if (t == self || t->inSequence) {
    LogError("tween", "a tween can be placed in one sequence only, once");
    return false;
  }
  if (t->loops < 0) {
    LogWarning("tween", "an endless tween inside a sequence plays once");
    t->loops = 1;
  }
  t->inSequence = true;  // the manager drops it; from now on only the sequence drives it
  t->paused = false;
  t->ResetToStart();
  return true;
}
}  // namespace

Sequence& Sequence::Append(const TweenHandle& tween) {
  SequenceState* seq = AsSequence(State());
  if (!TakeIntoSequence(seq, State(), tween.State())) return *this;
  const double at = seq->End();
  seq->lastStart = at;
  seq->Insert({at, tween.State(), {}, false});
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  SequenceState* seq = AsSequence(State());
  if (!TakeIntoSequence(seq, State(), tween.State())) return *this;
  seq->Insert({seq->lastStart, tween.State(), {}, false});
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (SequenceState* seq = AsSequence(State())) {
    const double at = seq->End();
    seq->lastStart = at;
    seq->intervalEnd = at + std::max(0.0f, seconds);
    seq->duration = seq->End();
  }
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (SequenceState* seq = AsSequence(State())) {
    const double s = std::max(0.0f, seconds);
    for (auto& it : seq->items) it.at += s;
    seq->lastStart += s;
    seq->intervalEnd += s;
    seq->duration = seq->End();
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (SequenceState* seq = AsSequence(State())) {
    const double at = seq->End();
    seq->lastStart = at;
    seq->Insert({at, nullptr, std::move(fn), false});
  }
  return *this;
}

// --- manager ---

struct TweenManager::Impl {
  std::shared_ptr<TweenRegistry> registry = std::make_shared<TweenRegistry>();
  Random* random = nullptr;
  std::mt19937 fallback{20240307u};

  float Rand01() {
    if (random) return random->Value();
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(fallback);
  }

  TweenHandle Add(std::shared_ptr<TweenState> s, float duration) {
    s->duration = std::max(0.0f, duration);
    s->registry = registry;
    s->skipFrame = registry->frameOpen;
    s->listed = true;
    registry->list.push_back(s);
    return TweenHandle(std::move(s));
  }

  TweenHandle AddTransform(SceneObject& obj, TransformTween::Channel ch, Vec3 goal, float duration,
                           RotateMode mode = RotateMode::Fast) {
    auto s = std::make_shared<TransformTween>();
    s->channel = ch;
    s->obj = &obj;
    s->target = &obj;
    s->goal = goal;
    s->mode = mode;
    return Add(std::move(s), duration);
  }
};

TweenManager::TweenManager(Random* random) : impl_(std::make_unique<Impl>()) { impl_->random = random; }

TweenManager::~TweenManager() { KillAll(); }

TweenHandle TweenManager::Scale(SceneObject& obj, Vec3 target, float duration) {
  return impl_->AddTransform(obj, TransformTween::Channel::Scale, target, duration);
}

TweenHandle TweenManager::Scale(SceneObject& obj, float target, float duration) {
  return Scale(obj, Vec3{target, target, target}, duration);
}

TweenHandle TweenManager::Move(SceneObject& obj, Vec3 worldTarget, float duration) {
  return impl_->AddTransform(obj, TransformTween::Channel::Move, worldTarget, duration);
}

TweenHandle TweenManager::LocalMove(SceneObject& obj, Vec3 localTarget, float duration) {
  return impl_->AddTransform(obj, TransformTween::Channel::LocalMove, localTarget, duration);
}

TweenHandle TweenManager::Rotate(SceneObject& obj, Vec3 euler, float duration, RotateMode mode) {
  return impl_->AddTransform(obj, TransformTween::Channel::Rotate, euler, duration, mode);
}

TweenHandle TweenManager::LocalRotate(SceneObject& obj, Vec3 euler, float duration, RotateMode mode) {
  return impl_->AddTransform(obj, TransformTween::Channel::LocalRotate, euler, duration, mode);
}

TweenHandle TweenManager::ShakePosition(SceneObject& obj, float duration, Vec3 strength, int vibrato,
                                        float randomness, bool snapping, bool fadeOut) {
  auto s = std::make_shared<ShakeTween>();
  s->obj = &obj;
  s->target = &obj;
  s->snapping = snapping;
  // One offset per shake; each heads roughly opposite the previous one, turned by up to `randomness` degrees.
  const int n = std::max(2, static_cast<int>(static_cast<float>(std::max(1, vibrato)) * std::max(0.0f, duration)));
  s->points.resize(static_cast<size_t>(n));
  float angle = impl_->Rand01() * 360.0f;
  for (int i = 0; i + 1 < n; ++i) {
    if (i > 0) angle = angle - 180.0f + (impl_->Rand01() * 2 - 1) * randomness;
    const float fade = fadeOut ? static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : 1.0f;
    const float r = angle * kPi / 180.0f;
    const float depth = impl_->Rand01() * 2 - 1;
    s->points[static_cast<size_t>(i)] = {std::cos(r) * strength.x * fade, std::sin(r) * strength.y * fade,
                                         depth * strength.z * fade};
  }
  return impl_->Add(std::move(s), duration);
}

TweenHandle TweenManager::Value(std::function<float()> get, std::function<void(float)> set, float target,
                                float duration) {
  auto s = std::make_shared<ValueTween>();
  s->get = std::move(get);
  s->set = std::move(set);
  s->to = target;
  return impl_->Add(std::move(s), duration);
}

Sequence TweenManager::NewSequence() {
  auto s = std::make_shared<SequenceState>();
  TweenHandle h = impl_->Add(s, 0);
  return Sequence(h.State());
}

void TweenManager::BeginFrame() { impl_->registry->frameOpen = true; }

void TweenManager::Update(float dt) {
  TweenRegistry& reg = *impl_->registry;
  reg.frameOpen = false;
  // Index-based over the tweens present now: callbacks may create more (they first run next frame).
  const size_t n = reg.list.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<TweenState> s = reg.list[i];
    const bool fresh = s->skipFrame;
    s->skipFrame = false;  // also when paused: the frame it was made in is over either way
    if (fresh || !s->Active() || s->inSequence || s->paused) continue;
    s->Advance(dt);
  }
  auto& l = reg.list;
  l.erase(std::remove_if(l.begin(), l.end(),
                         [](const std::shared_ptr<TweenState>& s) {
                           const bool drop = !s->Active() || s->inSequence;
                           if (drop) s->listed = false;
                           return drop;
                         }),
          l.end());
}

void TweenManager::KillAll() {
  auto list = std::move(impl_->registry->list);
  impl_->registry->list.clear();
  for (auto& s : list) {
    s->Kill();
    s->listed = false;
  }
}

void TweenManager::KillTweensOf(const SceneObject* obj) {
  if (!obj) return;
  for (auto& s : impl_->registry->list) {
    if (s->Active() && !s->inSequence && s->Targets(obj)) s->Kill();
  }
}

double TweenManager::SecondsToNextChange() const {
  double due = std::numeric_limits<double>::infinity();
  for (const auto& s : impl_->registry->list) {
    if (!s->Active() || s->inSequence || s->paused || s->selfPaced || !s->MayShow()) continue;
    if (s->delayElapsed < s->delay && !s->skipFrame) due = std::min(due, s->delay - s->delayElapsed);
    else return 0;
  }
  return due;
}

int TweenManager::ActiveCount() const {
  int n = 0;
  for (const auto& s : impl_->registry->list) {
    if (s->Active() && !s->inSequence) ++n;
  }
  return n;
}

}  // namespace tw
