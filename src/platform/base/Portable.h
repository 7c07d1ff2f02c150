#pragma once
// What differs between the platforms the game is built for: the desktop's standard library has C++20
// coroutines and floating-point <charconv>; the browser toolchain's older libc++ has coroutines only as
// <experimental/coroutine> and integer <charconv> only, and the browser build has no threads. Everything else
// includes this header for those and never tests the platform itself.
#include <charconv>
#include <system_error>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>  // the browser build silences its deprecation (cmake/Web.cmake)
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

namespace tw {

// False where starting a std::thread fails (the browser build): work meant for a helper thread runs inline.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

// Called first on a helper thread that the frame wakes (a writer): such a thread waits its turn for a core
// instead of taking the waking frame's at once, as the scheduler otherwise lets a thread it wakes do; the
// frame would then wait out the helper's work. Does nothing where there is no such choice.
void LetFramesGoFirst();

// The forms that serve where the standard library lacks them; built everywhere, so the desktop's tests hold
// them to the standard library's answers.
// Reads the longest prefix in the plain decimal form (no hex, no leading "+" or blanks), as std::from_chars
// does, and tells a value out of range as result_out_of_range.
std::from_chars_result ParseDoublePrefix(const char* first, const char* last, double& value);
// The shortest text that reads back as the same float (the JSON library's writer), in std::to_chars's form:
// no ".0" on whole numbers. Fails with value_too_large below 32 bytes of room, invalid_argument when not finite.
std::to_chars_result WriteShortestFloat(char* first, char* last, float value);

// std::from_chars for a double, std::to_chars for a float.
inline std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  return ParseDoublePrefix(first, last, value);
#endif
}

inline std::to_chars_result FloatToChars(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value);
#else
  return WriteShortestFloat(first, last, value);
#endif
}

}  // namespace tw
