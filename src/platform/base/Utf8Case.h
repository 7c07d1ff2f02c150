#pragma once
// Capital letters for captions written in capitals, letter by letter over UTF-8 text: ASCII, Latin-1 and
// Latin Extended-A (the letters of the game's eight languages), so "łódź" becomes "ŁÓDŹ", not a mangled byte.
#include <string>
#include <string_view>

namespace tw {

// The text with every small letter of those ranges made capital. "ß" becomes "SS" (the usual capital
// spelling); letters without a single capital (ŉ, ĸ), every other character and any byte that is not
// well-formed UTF-8 pass through unchanged.
std::string UpperCase(std::string_view utf8);

}  // namespace tw
