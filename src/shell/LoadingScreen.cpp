/*
 * Covers the page with a background, a tap blocker and a turning card while a level is built.
 * Enable(true) holds the clock and starts the card sequence, whose end calls AnimationEnded, and
 * that takes the cover down through Enable(false). An Enable(false) that comes earlier leaves the
 * cover up, because isAnimationCompleted is still false.
 */
#include "shell/LoadingScreen.h"

#include "board/PauseHolds.h"
#include "platform/World.h"
#include "platform/ui/Image.h"

namespace tw {

LoadingScreen::LoadingScreen(std::vector<ImageId> cards, ImageId background, ImageId body, std::string name)
    : Widget(std::move(name)), cardImages(std::move(cards)) {
  Stretch();
  raycastTarget = false;
  // Keeps at least one entry, so that index 0 and the modulo by the size in Enable are valid.
  if (cardImages.empty()) cardImages.push_back(0);
  LoadingBG = &AddChild<Image>("LoadingBG", background, background ? Color::White() : Color{0.12f, 0.1f, 0.2f, 1});
  LoadingBG->Stretch();
  LoadingBG->coverBox = background != 0;
  LoadingBG->raycastTarget = false;
  // Over everything else of the page: no tap gets through while a level is being built.
  blocker = &AddChild<Widget>("Blocker");
  blocker->Stretch();
  cardBody = &AddChild<Image>("CardBody", body, body ? Color::White() : Color{0, 0, 0, 0});
  cardBody->Place({0.5f, 0.5f}, {0, 0}, {260, 340});
  cardBody->raycastTarget = false;
  circleObject = &AddChild<Image>("Circle", cardImages[0], Color::White());
  circleObject->Place({0.5f, 0.5f}, {0, 0}, {260, 340});
  circleObject->cornerRadius = cardImages[0] ? 0 : 30;
  circleObject->raycastTarget = false;
  LoadingBG->SetActive(false);
  blocker->SetActive(false);
  circleObject->SetActive(false);
  cardBody->SetActive(false);
}

void LoadingScreen::ShowCard(int index) {
  cardIndex = index;
  circleObject->image = cardImages[static_cast<size_t>(cardIndex)];
}

void LoadingScreen::Enable(bool enable) {
  if (!enable) {
    // A level built before the cards are done keeps the overlay until they are.
    LoadingBG->SetActive(!isAnimationCompleted);
    blocker->SetActive(!isAnimationCompleted);
    // The clock stays held for as long as the cover does.
    if (!Covering() && clockHolds) clockHolds->Release(kClockHold);
    return;
  }
  if (clockHolds) clockHolds->Hold(kClockHold);
  isAnimationCompleted = false;
  circleObject->SetActive(true);
  cardBody->SetActive(true);
  // A second Enable(true) during a run must drop the old sequence, or both would turn the cards
  // and end the run.
  sequence.Kill();
  World* world = GetWorld();
  if (world) {
    // A killed sequence can leave the cards at an angle, so each run starts from upright.
    circleObject->localEuler = {0, 0, 0};
    cardBody->localEuler = {0, 0, 0};
    sequence = world->Tweens().NewSequence();
    sequence.Append(world->Tweens().LocalRotate(*circleObject, {0, 0, -360}, kTurnSeconds, RotateMode::FastBeyond360));
    sequence.Join(world->Tweens().LocalRotate(*cardBody, {0, 0, -360}, kTurnSeconds, RotateMode::FastBeyond360));
    sequence.AppendInterval(kRestSeconds);
    sequence.SetLoops(kTurns);
    // Each turn ends on the next card and wraps: with three cards 0, 1, 2, then 0 again.
    sequence.OnStepComplete([this] { ShowCard((cardIndex + 1) % static_cast<int>(cardImages.size())); });
    sequence.OnComplete([this] { AnimationEnded(); });
  }
  LoadingBG->SetActive(true);
  blocker->SetActive(true);
  // Comes after the cover is switched on, because AnimationEnded switches it off again.
  if (!world) AnimationEnded();  // nothing to animate outside a running world
}

void LoadingScreen::AnimationEnded() {
  ShowCard(0);
  circleObject->SetActive(false);
  cardBody->SetActive(false);
  // Must be set before Enable(false), which would otherwise keep the cover and the clock hold.
  isAnimationCompleted = true;
  Enable(false);
}

}  // namespace tw
