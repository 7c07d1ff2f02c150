#include "board/Tile.h"

#include "board/SmallFaces.h"
#include "board/rules/FreeTileRule.h"
#include "platform/PlayerSettings.h"

namespace tw {

Tile::Tile(std::string name) : SceneObject(std::move(name)) {}

void Tile::CopyTemplate(const Tile& original) {
  mat = original.mat;
  tileImage = original.tileImage;
  shade = original.shade;
  smallFaces = original.smallFaces;
  color = original.color;
  hintSystemTransform = original.hintSystemTransform;
  fronts = original.fronts;
  LetPlay = original.LetPlay;
  settings = original.settings;
}

void Tile::PlaceOnBoard(const TileCoord& coord, BoardOccupancy* index) {
  if (index_) index_->Set(Coord(), false);
  layerIndex = coord.layer;
  girdType = coord.grid;
  xPos = coord.xPos;
  yPos = coord.yPos;
  index_ = index;
  if (index_) index_->Set(Coord(), ActiveInHierarchy());
}

// The index follows the slot's effective state: a slot of a switched-off layer has no volume either.
void Tile::OnEnable() {
  if (index_) index_->Set(Coord(), true);
}

void Tile::OnDisable() {
  if (index_) index_->Set(Coord(), false);
}

void Tile::WhetherObjectOnDisturb() {
  // A switched-off slot's result is never read; skipping it keeps the refresh proportional to the level.
  if (!index_ || !ActiveSelf()) return;
  ApplyFreeTest(index_->IsBlocked(Coord()));
}

void Tile::ApplyFreeTest(bool blocked) {
  hit.blocked = blocked;
  const Color tint = blocked ? Color::Grey() : Color::White();
  tileImage.color = tint;
  mat.color = tint;
  isHit = blocked;
  isTile = blocked;
}

void Tile::SetSelected(bool bValue) {
  isSelected = bValue;
  // Refreshes reset every slot of a layer; most have no tween and no marker.
  if (tween.State()) tween.Kill();
  if (isHint) KillParticleAnimation();
  mat.color = bValue ? Color::Green() : color;
}

void Tile::KillParticleAnimation() {
  if (!isHint) return;
  if (hintSystemObject) hintSystemObject->SetActive(false);
  hintSystemObject = nullptr;
  isHint = false;
}

void Tile::DisplayCardAnimation(SceneObject& marker) {
  marker.SetParent(*this, false);
  marker.localPosition = hintSystemTransform;
  isHint = true;
  marker.SetActive(true);
  hintSystemObject = &marker;
}

void Tile::OnClick() {
  // The blocked mark decides as well as isHit: with highlighting off the refresh clears isHit on every tile
  // to keep them white, and switching a display option off must not switch off the free-tile rule.
  if ((settings && settings->isSettings) || isHit || isTile || !LetPlay) return;
  SetSelected(!isSelected);
  if (callback) callback->SelectedTile(*this);
}

void Tile::SetFace(ImageId face) {
  tileImage.sprite = face;
  hasSprite = face != 0;
}

void Tile::SetSortingOrder(int order) {
  mat.sortingOrder = order;
  tileImage.sortingOrder = order;
}

void Tile::Draw(DrawList& out) const {
  const Vec3 slot = WorldPosition();
  const Vec3 scale = WorldScale();
  const Vec2 size{width * scale.x, height * scale.z};
  Vec3 centre = slot + travelOffset;
  if (shade && mat.sprite && layerIndex == 0) {
    const float reach = 2 * kShadeReach * scale.x;
    out.world.push_back(WorldQuad{shade, centre, {size.x + reach, size.y + reach}, 0, Color::White(), kShadeOrder});
  }
  if (isSelected && mat.sprite) {
    // The shadow stays on the slot, the tile rises off it: it reads as picked up, and the face keeps its
    // own colours over the tinted body.
    out.world.push_back(WorldQuad{mat.sprite, centre, size, 0, Color{0, 0, 0, 0.45f}, mat.sortingOrder * 2});
    centre.z += kSelectedLift * scale.z;
    // A warm rim: the body's own outline a little larger, in gold, just behind the tile.
    out.world.push_back(WorldQuad{mat.sprite, centre, {size.x * 1.12f, size.y * 1.09f}, 0,
                                  Color{1, 0.78f, 0.18f, 1}, mat.sortingOrder * 2});
  }
  if (mat.sprite) {
    out.world.push_back(WorldQuad{mat.sprite, centre, size, 0, mat.color, mat.sortingOrder * 2});
  }
  if (tileImage.sprite) {
    const ImageId face = smallFaces ? smallFaces->Pick(tileImage.sprite, size.x) : tileImage.sprite;
    out.world.push_back(WorldQuad{face, centre, size, 0, tileImage.color, tileImage.sortingOrder * 2 + 1});
  }
}

}  // namespace tw
