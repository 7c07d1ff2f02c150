#include "platform/StoredInt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/Log.h"
#include "platform/Preferences.h"

namespace tw {
namespace {

// The stored value as a whole number, whatever its type; nothing when it is no number at all.
std::optional<int64_t> StoredNumber(const Preferences& prefs, const std::string& key, Preferences::Type type) {
  switch (type) {
    case Preferences::Type::Int:
    case Preferences::Type::Int64: return prefs.GetInt64(key, 0);
    case Preferences::Type::Float: {
      const double f = prefs.GetFloat(key, 0);
      // Far beyond any range asked for, yet still a number whose sign says which end it is clamped to.
      if (!std::isfinite(f)) return std::nullopt;
      return static_cast<int64_t>(std::clamp(std::round(f), -9.0e18, 9.0e18));
    }
    case Preferences::Type::String: {
      const std::string text = prefs.GetString(key, "");
      int64_t v = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
      return v;
    }
    case Preferences::Type::None: break;
  }
  return std::nullopt;
}

const char* TypeName(Preferences::Type type) {
  switch (type) {
    case Preferences::Type::Int: return "an integer";
    case Preferences::Type::Int64: return "a 64-bit integer";
    case Preferences::Type::Float: return "a float";
    case Preferences::Type::String: return "a text";
    case Preferences::Type::None: break;
  }
  return "nothing";
}

// Reads key as a number in lo..hi, mending what is not an in-range value of the key's own type (for a 64-bit
// key, an int is its own type too).
template <class Write>
int64_t Read(Preferences& prefs, const std::string& key, int64_t lo, int64_t hi, int64_t def, bool int64Key,
             Write write) {
  const Preferences::Type type = prefs.TypeOf(key);
  if (type == Preferences::Type::None) return def;
  const bool native = type == Preferences::Type::Int || (int64Key && type == Preferences::Type::Int64);
  const std::optional<int64_t> number = StoredNumber(prefs, key, type);
  const int64_t value = number ? std::clamp(*number, lo, hi) : std::clamp(def, lo, hi);
  if (native && number && *number == value) return value;
  std::string stored = TypeName(type);
  if (type == Preferences::Type::String) stored += " " + QuotedForLog(prefs.GetString(key, ""));
  else if (number) stored += " " + std::to_string(*number);
  LogWarning("prefs", "\"" + key + "\" holds " + stored + ", not an integer in " + std::to_string(lo) + ".." +
                          std::to_string(hi) + "; it reads and is kept as " + std::to_string(value));
  write(value);
  return value;
}

}  // namespace

int ReadIntInRange(Preferences& prefs, const std::string& key, int lo, int hi, int def) {
  return static_cast<int>(
      Read(prefs, key, lo, hi, def, false, [&](int64_t v) { prefs.SetInt(key, static_cast<int>(v)); }));
}

int64_t ReadInt64InRange(Preferences& prefs, const std::string& key, int64_t lo, int64_t hi, int64_t def) {
  return Read(prefs, key, lo, hi, def, true, [&](int64_t v) { prefs.SetInt64(key, v); });
}

}  // namespace tw
