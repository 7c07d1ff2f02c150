#pragma once
// One layer of the board: four grids of tile slots at one height.
#include <vector>

#include "board/Grid.h"
#include "platform/SceneObject.h"

namespace tw {

class Layer : public SceneObject {
 public:
  explicit Layer(std::string name = "Layer") : SceneObject(std::move(name)) {}

  std::vector<Grid*> grids;  // grid type t at position t - 1

  void CleanUp();
  void Reset();
  void DisableAllTiles();
  // Switches on the grid at list position index and the other three off.
  void EnableGrid(int index);
  void RefreshTilesAction();

  // The layer's switched-on tiles (grid order), and its free ones.
  std::vector<Tile*> GetEnabledTiles2() const;
  std::vector<Tile*> GetEnabledTiles() const;
  // Appends the switched-on tiles to out without a new list (for callers that reuse one).
  void AppendSwitchedOnTiles(std::vector<Tile*>& out) const;
  // The extents of the switched-on tiles where they are now.
  float GetLeftMostEnabledTileXPos() const;
  float GetRightMostEnabledTileXPos() const;
  float GetBottomMostEnabledTileZPos() const;
  float GetTopMostEnabledTileZPos() const;
  ImageId GetSprite(int gridType, int xPos, int yPos) const;
  // Whether any slot shows selected, and those slots.
  bool IsPatternDrawn() const;
  std::vector<Tile*> AddSelectedTiles() const;
};

}  // namespace tw
