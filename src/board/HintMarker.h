#pragma once
// A hint marker: a two-tone ring around a hinted tile that breathes while it shows. It lives in board space
// as a child of the tile it marks (Tile.DisplayCardAnimation puts it there).
#include "platform/DrawList.h"
#include "platform/SceneObject.h"

namespace tw {

class HintMarker : public SceneObject {
 public:
  explicit HintMarker(std::string name = "HintMarker", ImageId image = 0);

  ImageId image = 0;  // the ring picture: a tile body's footprint with a margin all round
  // The ring picture's size over a tile body's (200 x 280 with 20 spare on every side).
  static constexpr Vec2 kReach{240.0f / 200.0f, 320.0f / 280.0f};
  static constexpr int kDrawOrder = 1 << 20;  // over every tile of the board

  void OnEnable() override { phase_ = 0; }
  void Update(float dt) override { phase_ += dt; }
  void Draw(DrawList& out) const override;

 private:
  float phase_ = 0;
};

}  // namespace tw
