#pragma once
// What differs between the platforms the game is built for: the desktop's standard library has C++20
// coroutines and floating-point <charconv>; the browser toolchain's older libc++ has coroutines only as
// <experimental/coroutine> and integer <charconv> only, and the browser build has no threads. Everything else
// includes this header for those and never tests the platform itself.
#include <cerrno>
#include <charconv>
#include <string>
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

#if !defined(__cpp_lib_to_chars)
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#endif

namespace tw {

// False where starting a std::thread fails (the browser build): work meant for a helper thread runs inline.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

// std::from_chars for a double: reads the longest prefix in the plain decimal form (no hex, no leading "+"
// or blanks), and tells a value out of range as result_out_of_range.
inline std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  const char* p = first;
  if (p != last && *p == '-') ++p;
  // strtod would read blanks, a "+" and hex; std::from_chars takes none of them.
  if (p == last || *p == '+' || *p == ' ' || (*p >= '\t' && *p <= '\r')) return {first, std::errc::invalid_argument};
  if (*p == '0' && p + 1 != last && (p[1] == 'x' || p[1] == 'X')) {
    value = first[0] == '-' ? -0.0 : 0.0;
    return {p + 1, std::errc()};
  }
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = v;
  return {stop, std::errc()};
#endif
}

// std::to_chars for a float: the shortest text that reads back as the same float.
inline std::to_chars_result FloatToChars(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value);
#else
  // The JSON library's writer is shortest round-trip too; it marks whole numbers with ".0", which the
  // standard form leaves off.
  if (last - first < 32) return {last, std::errc::value_too_large};
  if (!std::isfinite(value)) return {last, std::errc::invalid_argument};
  char* end = nlohmann::detail::to_chars(first, last, value);
  if (end - first >= 2 && end[-1] == '0' && end[-2] == '.') end -= 2;
  return {end, std::errc()};
#endif
}

}  // namespace tw
