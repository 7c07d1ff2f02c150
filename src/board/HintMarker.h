#pragma once
// A hint marker: a glowing frame around a hinted tile that breathes while it shows. It lives in board space
// as a child of the tile it marks (Tile.DisplayCardAnimation puts it there).
#include "platform/DrawList.h"
#include "platform/SceneObject.h"

namespace tw {

class HintMarker : public SceneObject {
 public:
  explicit HintMarker(std::string name = "HintMarker", ImageId image = 0);

  ImageId image = 0;  // a tile-sized glow frame (same footprint as a tile body)
  static constexpr int kDrawOrder = 1 << 20;  // over every tile of the board

  void OnEnable() override { phase_ = 0; }
  void Update(float dt) override { phase_ += dt; }
  void Draw(DrawList& out) const override;

 private:
  float phase_ = 0;
};

}  // namespace tw
