#pragma once
// The loading overlay of the game page: a backdrop that swallows every tap and a card that spins and changes
// face three times. It stays up for the whole card animation (2.1 s), so a level built faster than that still
// shows the cards once, and goes as soon as both the level and the animation are done.
#include <string>
#include <vector>

#include "platform/Tween.h"
#include "platform/ui/Widget.h"

namespace tw {

class Image;
class PauseHolds;

class LoadingScreen : public Widget {
 public:
  // cards: the faces the circle cycles through (at least one; 0 ids draw a plain card), drawn on the tile
  // body `body` (0: none) that turns with them.
  LoadingScreen(std::vector<ImageId> cards, ImageId background, ImageId body = 0,
                std::string name = "LoadingScreen");

  Image* circleObject = nullptr;
  Image* cardBody = nullptr;  // the tile under the face
  Widget* blocker = nullptr;
  Image* LoadingBG = nullptr;
  bool isAnimationCompleted = true;
  Sequence sequence;
  std::vector<ImageId> cardImages;
  int cardIndex = 0;

  // true: the level starts loading; false: it is built (the overlay leaves once the cards are done).
  void Enable(bool enable);
  // Whether the overlay covers the page.
  bool Covering() const { return blocker && blocker->ActiveSelf(); }
  // The level clock's holds: the overlay holds the clock from the moment it comes until it leaves, so the
  // level's time counts from when the board can be played (null: no clock to hold).
  PauseHolds* clockHolds = nullptr;
  static constexpr const char* kClockHold = "LoadingScreen";

  static constexpr float kTurnSeconds = 0.2f;
  static constexpr float kRestSeconds = 0.5f;
  static constexpr int kTurns = 3;

 private:
  void ShowCard(int index);
  void AnimationEnded();
};

}  // namespace tw
