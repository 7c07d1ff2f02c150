#pragma once
// Where the saved game in progress is kept: the catalog's data controller implements it over the data
// folder's file.
#include <optional>
#include <string>

#include "board/SavedGameData.h"

namespace tw {

class SavedGameStore {
 public:
  virtual ~SavedGameStore() = default;
  virtual void WriteGame(const SavedData& saved) = 0;
  // Nothing, with the reason, when the file is missing or unreadable.
  virtual std::optional<SavedData> ReadGame(std::string& problem) const = 0;
  virtual void DeleteGame() = 0;
};

}  // namespace tw
