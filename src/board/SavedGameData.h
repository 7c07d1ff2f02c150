#pragma once
// The saved game in progress as records: the removed tiles in removal order and the tiles on the board, each
// by coordinate with its face index, the timer's state, and which level it belongs to. The board writes and
// checks these; the progress layer turns them into the file's text and back.
#include <optional>
#include <string>
#include <vector>

#include "board/rules/TileCoord.h"

namespace tw {

struct SavedtileData {
  int layerIndex = 0;
  int gridtype = 0;
  int xpos = 0;
  int ypos = 0;
  int spriteIndex = 0;  // the face index in the face set in use

  TileCoord Coord() const { return TileCoord{layerIndex, gridtype, xpos, ypos}; }
  friend bool operator==(const SavedtileData&, const SavedtileData&) = default;
};

// Which level a saved game was taken from. Files written before the level was kept have none.
struct SavedLevel {
  std::string categoryName;
  int levelIndex = 0;
  bool isDaily = false;
  std::string dailyDate;  // "day/month/year" of a daily challenge, "" otherwise

  friend bool operator==(const SavedLevel&, const SavedLevel&) = default;
};

struct SavedData {
  SavedData() = default;
  SavedData(std::vector<SavedtileData> removed, std::vector<SavedtileData> enabled)
      : removedtilesData(std::move(removed)), enabledtilesData(std::move(enabled)) {}

  std::vector<SavedtileData> removedtilesData;  // two per removed pair, the first-selected tile first
  std::vector<SavedtileData> enabledtilesData;  // the tiles on the board, in board order
  float totalTime = 0;    // the level's star duration
  float currentTime = 0;  // seconds played
  float fillamount1 = 0;  // star bars 0, 1 and 2
  float fillamount2 = 0;
  float fillamount3 = 0;
  std::optional<SavedLevel> level;

  friend bool operator==(const SavedData&, const SavedData&) = default;
};

}  // namespace tw
