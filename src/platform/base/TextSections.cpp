/*
 * Cuts out a section with two forward searches, the second beginning past the start mark, so an
 * earlier end mark is ignored; the result is a copy.
 */
#include "platform/base/TextSections.h"

namespace tw {

std::optional<std::string> betweenStrings(std::string_view text, std::string_view start, std::string_view end) {
  const size_t at = text.find(start);
  if (at == std::string_view::npos) return std::nullopt;
  const size_t from = at + start.size();
  if (end.empty()) return std::string(text.substr(from));
  const size_t to = text.find(end, from);
  if (to == std::string_view::npos) return std::nullopt;
  return std::string(text.substr(from, to - from));
}

}  // namespace tw
