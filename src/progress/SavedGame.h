#pragma once
// The saved game file's text: one JSON object with the removed tiles, the tiles on the board, the timer's
// duration, time and three bar values, then the level it belongs to. Written with its members in a fixed
// order; read strictly, so that a damaged file is refused as a whole instead of half restored.
#include <cstddef>
#include <optional>
#include <string>

#include "board/SavedGameData.h"

namespace tw {

// A board has at most 5,290 tiles of about 80 bytes each: anything far larger is not a saved game.
constexpr size_t kSavedGameMaxBytes = size_t{2} << 20;

// The file's text (UTF-8, no byte-order mark). The level members follow the seven others, so that a reader
// that knows only those finds them where it always did.
std::string SavedGameText(const SavedData& saved);

// The saved game in a text; nothing, with problem set to one short line, when the text is not JSON, lacks a
// member, or holds a value of the wrong kind. Numbers may be written as strings. A text without the level
// members is an older file and reads with no level; one with only some of them is refused.
std::optional<SavedData> ReadSavedGame(const std::string& text, std::string& problem);

}  // namespace tw
