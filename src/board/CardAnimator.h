#pragma once
// The match animation: two card images carrying the matched face meet in the middle, sparkle, and fly into
// the removed-pair display, which then shows the face. A new match is refused while it runs (0.8 s).
#include <functional>

#include "platform/DrawList.h"
#include "platform/base/Math.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"

namespace tw {

class Camera;
class Image;
class ParticleEffect;
class Preferences;
class TileSpriteStore;
class Widget;

class CardAnimator : public SceneObject {
 public:
  explicit CardAnimator(std::string name = "CardAnimator");
  ~CardAnimator() override;

  Sequence sequence1;
  Image* card1 = nullptr;  // flying cards, each with a child image for the face
  Image* card2 = nullptr;
  ParticleEffect* winParticle = nullptr;
  Widget* cardPlacementTransform = nullptr;  // where the cards fly to: the removed-pair display
  Widget* centerCardTransform = nullptr;     // not used
  Widget* intialCard1Transform = nullptr;    // the cards' start points
  Widget* intialCard2Transform = nullptr;
  Image* removedCardImage1 = nullptr;        // the removed-pair display, each with a child face image
  Image* removedCardImage2 = nullptr;
  ImageId selectedSpirte = 0;                // the face of the pair being animated
  std::function<void()> callback;            // when the cards meet: plays the particle
  bool isFinishedAnimation = true;
  TileSpriteStore* tileSpriteStore = nullptr;
  Preferences* prefs = nullptr;              // the tile style "tile"

  // Timings of the animation's steps, in seconds.
  static constexpr float kJoin1 = 0.2f, kJoin2 = 0.1f, kRotate = 0.3f, kPlace = 0.3f;
  static constexpr float kTotal = kJoin1 + kRotate + kPlace;  // 0.8 s

  void MatchAnimationPlay(ImageId face);
  // Puts the cards' start points (and the cards) over two tiles on the screen, so that the pair seems to
  // lift off the board. Board positions are seen through the board camera.
  void StartFromBoard(Vec3 tileA, Vec3 tileB, const Camera& camera);
  // Gives both cards and both removed-pair images the body image of the current tile style.
  void ChangeColor();

  // The face image child of a card or removed-pair image (nullptr when it has none).
  static Image* FaceOf(Image* card);
  // Shows the removed-pair display with a face, or hides it.
  void ShowRemovedPair(ImageId face);
  void HideRemovedPair();

  void OnEnable() override;

 private:
  void Completion();
};

}  // namespace tw
