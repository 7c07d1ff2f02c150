/*
 * Runs the flight of a matched pair as one tween sequence: meet, rest, fly to the display, then
 * Completion. StartFromBoard has to come before MatchAnimationPlay, because it moves the cards
 * themselves only while isFinishedAnimation is true. Completion shows the removed pair, sends the
 * cards back to their start points and sets that flag again. With no world or a card missing, the
 * match skips straight to Completion.
 */
#include "board/CardAnimator.h"

#include "board/TileSpriteStore.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"

namespace tw {

CardAnimator::CardAnimator(std::string name) : SceneObject(std::move(name)) {
  callback = [this] {
    if (!winParticle) return;
    winParticle->SetActive(true);
    winParticle->Play();
  };
}

// The sequence's callbacks hold this, so it must not outlive the animator.
CardAnimator::~CardAnimator() { sequence1.Kill(); }

// Takes the first direct child that is an Image, so a face has to come before other image
// children.
Image* CardAnimator::FaceOf(Image* card) {
  if (!card) return nullptr;
  for (const auto& child : card->Children())
    if (auto* img = dynamic_cast<Image*>(child.get())) return img;
  return nullptr;
}

void CardAnimator::MatchAnimationPlay(ImageId face) {
  isFinishedAnimation = false;
  for (Image* card : {card1, card2}) {
    if (!card) continue;
    card->SetActive(true);
    if (Image* f = FaceOf(card)) {
      f->color = Color::White();
      f->image = face;
    }
  }
  selectedSpirte = face;
  World* world = GetWorld();
  if (!world || !card1 || !card2) {
    Completion();
    return;
  }
  TweenManager& tw = world->Tweens();
  // An earlier sequence must not go on moving the same two cards.
  sequence1.Kill();
  sequence1 = tw.NewSequence();
  // The second card arrives after 0.1 s and sets off the particle while the first, at 0.2 s, is
  // still on its way. The step lasts as long as its longer move, which is why kTotal counts kJoin1
  // and not kJoin2.
  TweenHandle meet2 = tw.LocalMove(*card2, {0, 0, 0}, kJoin2);
  meet2.OnComplete([this] {
    if (callback) callback();
  });
  sequence1.Append(tw.LocalMove(*card1, {0, 0, 0}, kJoin1)).Join(meet2);
  // A turn to 360 the shortest way is no turn at all: the cards rest together for this step.
  sequence1.Append(tw.LocalRotate(*card1, {0, 0, 360}, kRotate)).Join(tw.LocalRotate(*card2, {0, 0, 360}, kRotate));
  const Vec3 place = cardPlacementTransform ? cardPlacementTransform->localPosition : Vec3{};
  sequence1.Append(tw.LocalMove(*card1, place, kPlace)).Join(tw.LocalMove(*card2, place, kPlace));
  sequence1.AppendCallback([this] { Completion(); });
}

void CardAnimator::StartFromBoard(Vec3 tileA, Vec3 tileB, const Camera& camera) {
  if (!card1 || !card2) return;
  auto* parent = dynamic_cast<Widget*>(card1->Parent());
  Canvas* canvas = card1->GetCanvas();
  if (!parent || !canvas) return;
  // Card offsets are measured from the pivot point of their parent, in its (unscaled) layout units.
  const WidgetPlacement at = canvas->PlacementOf(*parent);
  // With a parent rect at x 100, width 200 and anchorMin.x 0.5, the origin is 200; a tile at
  // canvas x 300 under a scale of 2 then gets the offset (300 - 200) / 2 = 50.
  const Vec2 origin{at.rect.x + at.rect.w * card1->anchorMin.x, at.rect.y + at.rect.h * card1->anchorMin.y};
  auto offsetOf = [&](Vec3 board) {
    const Vec2 c = canvas->Space().ToCanvas(camera.WorldToScreen(board));
    // A zero scale is taken as 1 to avoid dividing by zero.
    const float sx = at.scale.x != 0 ? at.scale.x : 1, sy = at.scale.y != 0 ? at.scale.y : 1;
    return Vec3{(c.x - origin.x) / sx, (c.y - origin.y) / sy, 0};
  };
  const std::pair<Image*, Widget*> cards[] = {{card1, intialCard1Transform}, {card2, intialCard2Transform}};
  const Vec3 starts[] = {offsetOf(tileA), offsetOf(tileB)};
  for (int i = 0; i < 2; ++i) {
    if (cards[i].second) cards[i].second->localPosition = starts[i];
    // Cards in flight are left alone; Completion puts them on the new start points later.
    if (isFinishedAnimation) cards[i].first->localPosition = starts[i];
  }
}

void CardAnimator::Completion() {
  if (winParticle) winParticle->Stop();
  ShowRemovedPair(selectedSpirte);
  const std::pair<Image*, Widget*> cards[] = {{card1, intialCard1Transform}, {card2, intialCard2Transform}};
  for (auto [card, start] : cards) {
    if (!card) continue;
    if (start) card->localPosition = start->localPosition;
    card->localEuler = {};
    card->SetActive(false);
  }
  isFinishedAnimation = true;
}

void CardAnimator::ShowRemovedPair(ImageId face) {
  for (Image* img : {removedCardImage1, removedCardImage2}) {
    if (!img) continue;
    img->SetActive(true);
    if (Image* f = FaceOf(img)) f->image = face;
  }
}

void CardAnimator::HideRemovedPair() {
  for (Image* img : {removedCardImage1, removedCardImage2})
    if (img) img->SetActive(false);
}

// Only the bodies change; the face children keep their images.
void CardAnimator::ChangeColor() {
  if (!tileSpriteStore) return;
  const ImageId body = tileSpriteStore->GetTileTypeSprite(prefs ? prefs->GetString("tile", "yellow") : "yellow");
  for (Image* img : {card1, card2, removedCardImage1, removedCardImage2})
    if (img) img->image = body;
}

void CardAnimator::OnEnable() {
  if (winParticle) winParticle->SetActive(false);
  HideRemovedPair();
  // Clears a flag left false by an animation that never reached Completion, which would otherwise
  // keep refusing matches.
  isFinishedAnimation = true;
  ChangeColor();
}

}  // namespace tw
