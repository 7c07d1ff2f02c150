#include "platform/base/Portable.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <pthread.h>
#include <sched.h>
#endif

namespace tw {

void LetFramesGoFirst() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  const sched_param batch{};
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
#endif
}

std::from_chars_result ParseDoublePrefix(const char* first, const char* last, double& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  // strtod would take blanks, a "+", hex, and "infinity" spelt any way; std::from_chars takes none of those
  // but "inf"/"infinity"/"nan" in any case, which strtod reads alike.
  if (p == last || *p == '+' || *p == ' ' || (*p >= '\t' && *p <= '\r')) return {first, std::errc::invalid_argument};
  if (*p == '0' && p + 1 != last && (p[1] == 'x' || p[1] == 'X')) {
    value = first[0] == '-' ? -0.0 : 0.0;
    return {p + 1, std::errc()};
  }
  const std::string text(first, last);  // strtod reads up to a NUL
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = v;
  return {stop, std::errc()};
}

std::to_chars_result WriteShortestFloat(char* first, char* last, float value) {
  if (last - first < 32) return {last, std::errc::value_too_large};
  if (!std::isfinite(value)) return {last, std::errc::invalid_argument};
  char* end = nlohmann::detail::to_chars(first, last, value);
  if (end - first >= 2 && end[-1] == '0' && end[-2] == '.') end -= 2;
  return {end, std::errc()};
}

}  // namespace tw
