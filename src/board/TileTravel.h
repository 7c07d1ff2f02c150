#pragma once
// Tiles travelling to their slots: after a shuffle each tile glides from where its new face was, an undone
// pair flies back from the removed-pair display. Only where the tiles are drawn moves (Tile::travelOffset);
// the slots stay put, and taps on the board wait until every tile has arrived.
#include <vector>

#include "platform/SceneObject.h"

namespace tw {

class Tile;

class TileTravel : public SceneObject {
 public:
  explicit TileTravel(std::string name = "TileTravel");

  // Short enough never to hold a player up.
  static constexpr float kSeconds = 0.35f;

  // Starts a flight of every tile from its offset (board units from its slot) to its slot; flights already
  // travelling are replaced. Offsets of zero are skipped.
  struct Start {
    Tile* tile = nullptr;
    Vec3 from{};
  };
  void Fly(const std::vector<Start>& starts);
  // Puts every travelling tile at its slot now (a new level, a restart, the page going away).
  void Land();
  bool Moving() const { return !flights_.empty(); }

  void Update(float dt) override;
  double SecondsToNextChange() const override { return Moving() ? 0.0 : kNoChangeDue; }
  void OnDisable() override { Land(); }

 private:
  std::vector<Start> flights_;
  float elapsed_ = 0;
};

}  // namespace tw
