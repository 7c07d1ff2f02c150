#pragma once
// Animates the picture behind the board by its name: a slow vertical scroll, a slow zoom in and out, or
// nothing; some zoom backgrounds add drifting dust or rising fire. Runs after every frame's other updates, and
// moves on every third decoration beat (its particles on every one).
#include <string>

#include "platform/DecorationBeat.h"
#include "platform/SceneObject.h"

namespace tw {

class Image;
class Images;
class ParticleEffect;

// Tells the background when to stand still from outside (the game page under a panel that stops its clock).
class StillnessSource {
 public:
  virtual ~StillnessSource() = default;
  virtual bool KeepsStill() const = 0;
};

class Background : public SceneObject {
 public:
  // picture: the surface whose picture moves; wrap: a second copy of it that follows the scroll so the
  // screen never shows a gap (may be null). images names the picture (null: no animation).
  Background(Image* picture, Image* wrap, const Images* images, std::string name = "Background");

  Image* backgroundRenderer = nullptr;
  Image* wrapRenderer = nullptr;
  int animationType = 0;  // 0 none, 1 scroll, 2 zoom
  float speed = 0.01f;        // zoom change per second
  float scrollspeed = 0.01f;  // scroll change per second, in picture heights
  float zoomVal = 1;
  float zoomMode = 1;  // 1 while shrinking the scale, -1 while growing it
  float valueY = 0;    // vertical picture offset, 0 to 1
  int setDir = 1;
  ParticleEffect* dustParticles = nullptr;
  ParticleEffect* starParticles = nullptr;
  ParticleEffect* firePartciles = nullptr;

  // Asked every frame; while it answers true the animation holds still (null: never held from outside).
  const StillnessSource* stillness = nullptr;
  // Holds the animation still, its particles with it; it goes on from where it stood when let go.
  void Hold(bool held);
  bool IsHeld() const { return held_; }

  // The animation of the picture now on the surface.
  void StartAnimation();
  void StopAnimation();
  // The animation's type for a background name.
  static int AnimationOf(const std::string& backgroundName);

  // The picture's current scale and vertical offset, as the surface shows them.
  float PictureScale() const { return animationType == 2 ? zoomVal : 1.0f; }
  float PictureOffset() const { return animationType == 1 ? valueY : 0.0f; }

  void LateUpdate(float dt) override;
  // The picture moves in whole screen pixels, on the decoration beat: the time until the first beat at which
  // it has moved by the next one.
  double SecondsToNextChange() const override;

 private:
  void ApplyPicture();
  // The picture's height on screen at scale 1, in window pixels (0 without a picture or a window).
  float PicturePixels() const;
  std::string PictureName() const;
  const Images* images_;
  DecorationBeat beat_{kBackgroundSteps};
  bool held_ = false;
};

}  // namespace tw
