#pragma once
// Routines across frames as C++20 coroutines:
//   Routine LoadSlowly() { step1(); co_await NextFrame{}; co_await Seconds{0.4f}; co_await Until{[&]{...}};
//                          co_await OtherRoutine(); /* runs it to its end first */ }
// A routine is run by the world's scheduler once per frame (routines step of the frame), on the main thread.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/base/Portable.h"  // coroutines

namespace tw {

using RoutineId = uint64_t;  // 0 = none

struct NextFrame {};                       // continue on the following frame
struct Seconds { float seconds = 0; };     // continue once this much game time has passed
struct Until { std::function<bool()> condition; };  // continue on the first later frame the condition holds

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const;

  // What a routine is waiting for; read by the scheduler.
  struct Wait {
    enum class Kind { None, NextFrame, Seconds, Until, Child } kind = Kind::None;
    float seconds = 0;
    double waited = 0;  // game time passed since the Seconds wait began
    std::function<bool()> condition;
    std::unique_ptr<Routine> child;
  };

  struct promise_type {
    Wait wait;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(Seconds s);
    std::suspend_always await_transform(Until u);
    std::suspend_always await_transform(Routine&& child);
  };

  // Advances the routine by one frame of dt seconds: resumes it when its wait is over (a child routine is
  // stepped first). Returns true while it is not finished. Used by the scheduler and by tests.
  // A fresh routine runs up to its first wait on its first Step. An exception that escapes the routine (or
  // an Until condition) logs one line and ends it.
  bool Step(float dt);
  // Game seconds until the routine runs again: 0 when it waits for the next frame, the rest of a Seconds
  // wait, or its child's. Infinite once it is done and while it waits for a condition: that turns true only
  // through what other frames change, and it is checked on each of them.
  double SecondsToResume() const;

 private:
  bool Resume();  // resumes and keeps going while it awaits child routines that finish at once
  Handle handle_{};
};

}  // namespace tw
