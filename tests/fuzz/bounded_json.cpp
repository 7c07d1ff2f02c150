// Fuzz target: the bounded JSON reader. It accepts exactly what the JSON parser accepts within the bounds,
// refuses the rest with a short reason, and never builds a value deeper than the limit.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/JsonLimits.h"

namespace {

constexpr int kDepth = 16;  // small, so the fuzzer reaches the limit often
constexpr size_t kBytes = 4096;

int Depth(const nlohmann::json& v) {
  if (!v.is_structured()) return 0;
  int deepest = 0;
  for (const auto& child : v) deepest = std::max(deepest, Depth(child));
  return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  const nlohmann::json v = tw::ParseBoundedJson(text, kDepth, kBytes, &problem);
  const bool withinBounds = size <= kBytes && tw::JsonNestingDepth(text, kDepth) <= kDepth;
  if (v.is_discarded()) {
    if (problem.empty() || problem.size() > 250) std::abort();
    if (withinBounds && nlohmann::json::accept(text)) std::abort();
    return 0;
  }
  if (!withinBounds || Depth(v) > kDepth || !nlohmann::json::accept(text)) std::abort();
  // What was read writes and reads back to the same value.
  if (nlohmann::json::parse(v.dump()) != v) std::abort();
  return 0;
}
