#pragma once
// Tagged sections inside a line of text ("[hintText]Hint[/hintText]"), as the language files, the saved game
// and the tutorial write them.
#include <optional>
#include <string>
#include <string_view>

namespace tw {

// The text between the first occurrence of `start` and the first occurrence of `end` after it; with an
// empty `end`, everything after `start`. Nothing when `start` does not occur, or `end` does not follow it.
std::optional<std::string> betweenStrings(std::string_view text, std::string_view start, std::string_view end);

}  // namespace tw
