#pragma once
// The orthographic board camera. It looks straight down the board's y axis: board x runs to the right of
// the screen and board z toward the top. Its position's x and z are the board point at the screen centre;
// orthographicSize is half the visible board height (in board units), as the game's camera fit expects.
#include "platform/base/Math.h"
#include "platform/SceneObject.h"

namespace tw {

class Camera : public SceneObject {
 public:
  explicit Camera(std::string name = "Main Camera") : SceneObject(std::move(name)) {}

  float orthographicSize = 13;

  // The viewport the board is drawn into, in window pixels (set by the backend each frame).
  void SetViewport(float widthPx, float heightPx) { viewW_ = widthPx; viewH_ = heightPx; }
  float ViewportWidth() const { return viewW_; }
  float ViewportHeight() const { return viewH_; }
  float Aspect() const { return viewH_ > 0 ? viewW_ / viewH_ : 1; }

  // Board point (x, z) -> window pixels, and back (y is ignored / returned as 0).
  Vec2 WorldToScreen(Vec3 p) const;
  Vec3 ScreenToWorld(Vec2 px) const;
  float PixelsPerUnit() const { return orthographicSize > 0 ? viewH_ / (2 * orthographicSize) : 1; }

 private:
  float viewW_ = 540, viewH_ = 960;
};

inline Vec2 Camera::WorldToScreen(Vec3 p) const {
  const Vec3 c = WorldPosition();
  const float k = PixelsPerUnit();
  return {viewW_ / 2 + (p.x - c.x) * k, viewH_ / 2 - (p.z - c.z) * k};
}

inline Vec3 Camera::ScreenToWorld(Vec2 px) const {
  const Vec3 c = WorldPosition();
  const float k = PixelsPerUnit();
  return {c.x + (px.x - viewW_ / 2) / k, 0, c.z - (px.y - viewH_ / 2) / k};
}

}  // namespace tw
