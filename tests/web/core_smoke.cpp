// The game's core as the browser toolchain builds it, run under Node (scripts/web-smoke.sh): what differs
// from the desktop there (number texts without floating-point <charconv>, the experimental coroutines, no
// threads, exceptions switched on by hand) works as on the desktop.
#include <cstdio>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "board/rules/SolutionText.h"
#include "platform/base/JsonText.h"
#include "platform/base/Portable.h"

namespace {

int passed = 0, failed = 0;

// The conditional picks the counter itself, so the increment lands in passed or failed. A failure
// does not stop the run, and main turns the failed count into the exit status.
void Check(const char* what, bool ok) {
  ++(ok ? passed : failed);
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
}

// The smallest coroutine: counts up one step per resume.
struct Counter {
  struct promise_type {
    int value = 0;
    Counter get_return_object() { return Counter{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Stopping at the end keeps the frame alive, so done() can still be asked and ~Counter can
    // destroy it; a coroutine that ran off its end would free the frame first.
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(int v) {
      value = v;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  std::coroutine_handle<promise_type> handle;
  // Counter owns the frame, so a copy would destroy it twice; CountTo's result is built in place,
  // without one.
  ~Counter() { handle.destroy(); }
};

Counter CountTo(int n) {
  for (int i = 1; i <= n; ++i) co_yield i;
}

}  // namespace

int main() {
  using nlohmann::json;
  Check("a number text reads", tw::JsonNumber(json("-12.5e1")) == -125.0);
  Check("a leading plus is refused", !tw::JsonNumber(json("+1")));
  Check("a leading blank is refused", !tw::JsonNumber(json(" 1")));
  Check("a hex float is refused", !tw::JsonNumber(json("0x1p3")));
  // The largest double is about 1.8e308.
  Check("an out-of-range number is refused", !tw::JsonNumber(json("1e400")));
  Check("a whole integer text reads", tw::ParseInt32Text(" 42 ") == 42);

  tw::SolutionRecords records;
  // Neither 0.1 nor 1/3 is exact in binary, so the == below holds only if the text carries enough
  // digits.
  records.tileinfos.push_back({0.1f, -2.5f, 1.0f / 3, 1, 2, 3, 4, "mahjong_7"});
  const std::string text = tw::SolutionToJson(records);
  const tw::SolutionRecords back = tw::SolutionFromJson(text);
  Check("a solution file reads back the same floats",
        back.tileinfos.size() == 1 && back.tileinfos[0].x == 0.1f && back.tileinfos[0].y == -2.5f &&
            back.tileinfos[0].z == 1.0f / 3 && back.tileinfos[0].spriteName == "mahjong_7");
  tw::SolutionRecords whole;
  whole.tileinfos.push_back({3.0f, 0, 0, 1, 0, 0, 0, "mahjong_1"});
  Check("whole numbers are written without a fraction",
        tw::SolutionToJson(whole).find("\"x\":3,") != std::string::npos);

  Counter counter = CountTo(3);
  int sum = 0;
  // The coroutine starts suspended, so the first resume runs to the first co_yield. Three resumes
  // add 1, 2 and 3; the fourth finishes the loop, and done() ends the sum before 3 is added again.
  for (counter.handle.resume(); !counter.handle.done(); counter.handle.resume()) sum += counter.handle.promise().value;
  Check("coroutines run", sum == 6);

  bool caught = false;
  try {
    throw std::runtime_error("thrown");
  } catch (const std::exception& e) {
    caught = std::string(e.what()) == "thrown";
  }
  Check("exceptions are caught", caught);
  Check("the build knows it has no threads", !tw::kThreadsAvailable);

  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
