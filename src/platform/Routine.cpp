/*
 * Drives coroutines one frame at a time. A co_await in a routine's body reaches an await_transform
 * overload, which writes what it waits for into the promise and suspends. Step later reads that
 * record, and once the wait is over Resume runs the body to its next co_await. Awaited routines
 * hang below their parent's wait, so stepping or destroying the outermost one reaches the whole
 * chain.
 */
#include "platform/Routine.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "platform/Log.h"

namespace tw {

namespace {

// Seconds waits compare sums of frame times; this absorbs the rounding of a fixed 1/60 step.
constexpr double kTimeEpsilon = 1e-5;

// Call this only while an exception is being handled: the bare throw rethrows the current one, and
// without one it ends the program.
void LogCurrentException(const char* where) {
  try {
    throw;
  } catch (const std::exception& e) {
    LogError("routine", std::string(where) + ": " + e.what());
  } catch (...) {
    LogError("routine", std::string(where) + ": unknown exception");
  }
}

}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  // A finished coroutine stays suspended at its final point, so its frame is freed here and not by
  // running to the end.
  if (handle_) handle_.destroy();
}

bool Routine::Done() const { return !handle_ || handle_.done(); }

void Routine::promise_type::unhandled_exception() { LogCurrentException("routine ended by an error"); }

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = Wait{};
  wait.kind = Wait::Kind::NextFrame;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
  wait = Wait{};
  wait.kind = Wait::Kind::Seconds;
  wait.seconds = s.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Until u) {
  wait = Wait{};
  wait.kind = Wait::Kind::Until;
  wait.condition = std::move(u.condition);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& child) {
  wait = Wait{};
  wait.kind = Wait::Kind::Child;
  // The parent's promise owns the child, so destroying the parent's frame destroys the child's
  // too.
  wait.child = std::make_unique<Routine>(std::move(child));
  return {};
}

bool Routine::Step(float dt) {
  if (!handle_ || handle_.done()) return false;
  Wait& w = handle_.promise().wait;
  try {
    switch (w.kind) {
      case Wait::Kind::None:
      case Wait::Kind::NextFrame:
        break;
      case Wait::Kind::Seconds:
        w.waited += dt;
        // With steps of 0.02 a wait of 0.05 holds at 0.02 and 0.04 and ends at 0.06; the surplus
        // 0.01 is not carried into the next wait.
        if (w.waited + kTimeEpsilon < w.seconds) return true;
        break;
      case Wait::Kind::Until:
        if (w.condition && !w.condition()) return true;
        break;
      case Wait::Kind::Child:
        if (w.child && w.child->Step(dt)) return true;
        break;
    }
  } catch (...) {
    LogCurrentException("routine ended by an error in its wait");
    // The body is still suspended at its co_await, so destroying the frame runs the destructors of
    // its locals, and Done() is true from here on.
    handle_.destroy();
    handle_ = {};
    return false;
  }
  return Resume();
}

double Routine::SecondsToResume() const {
  if (!handle_ || handle_.done()) return std::numeric_limits<double>::infinity();
  const Wait& w = handle_.promise().wait;
  switch (w.kind) {
    case Wait::Kind::Seconds:
      return std::max(0.0, static_cast<double>(w.seconds) - w.waited);
    case Wait::Kind::Child:
      return w.child ? w.child->SecondsToResume() : 0.0;
    case Wait::Kind::Until:
      // A condition turns on what other frames change (a tween ending, a tap): it waits for those.
      return std::numeric_limits<double>::infinity();
    default:
      return 0.0;
  }
}

bool Routine::Resume() {
  for (;;) {
    // Clearing the old wait also frees a child that has just finished, before the parent's body
    // goes on.
    handle_.promise().wait = Wait{};
    handle_.resume();
    if (handle_.done()) return false;
    Wait& w = handle_.promise().wait;
    if (w.kind != Wait::Kind::Child) return true;
    // The child starts at once; when it ends without waiting, the parent carries on in this frame.
    if (w.child && w.child->Step(0)) return true;
  }
}

}  // namespace tw
