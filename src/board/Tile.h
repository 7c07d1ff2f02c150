#pragma once
// One tile slot of the board: its coordinate, its body and face images, the click gate and the blocked
// mark of the free-tile rule. The 5,290 slots are built once and switched on and off during play.
#include <vector>

#include "board/rules/TileCoord.h"
#include "platform/DrawList.h"
#include "platform/base/Math.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"

namespace tw {

class Tile;
class BoardOccupancy;
class SmallFaces;
struct PlayerSettings;

// Receiver of clicks on a tile (the game controller, the tutorial).
class TileDelegate {
 public:
  virtual ~TileDelegate() = default;
  virtual void SelectedTile(Tile& tile) = 0;
};

// An image drawn on the tile's 1 x 1.4 footprint with a tint and a draw-order number.
struct SpriteRenderer {
  ImageId sprite = 0;  // 0 = nothing drawn
  Color color = Color::White();
  int sortingOrder = 0;
};

// What the last probe of the free test met.
struct ProbeHit {
  bool blocked = false;
};

class Tile : public SceneObject {
 public:
  // Size of one cell in board units.
  static constexpr float width = 1.0f;
  static constexpr float height = 1.4f;
  // How far a selected tile lifts (board units, up the screen).
  static constexpr float kSelectedLift = 0.07f;
  // How far the shade reaches past the footprint on each side (board units; the art is drawn for it).
  static constexpr float kShadeReach = 0.24f;
  static constexpr int kShadeOrder = -1000;

  explicit Tile(std::string name = "Tile");

  int girdType = 0;
  int layerIndex = 0;
  int xPos = 0;
  int yPos = 0;
  bool isSelected = false;
  SpriteRenderer mat;                // body image
  TileDelegate* callback = nullptr;  // set when the slot is switched on
  const PlayerSettings* settings = nullptr;  // no clicks while the settings panel is open
  SpriteRenderer tileImage;          // face image
  ImageId shade = 0;                 // the dark halo laid on the felt under the tile (0 = none)
  const SmallFaces* smallFaces = nullptr;  // draws the simplified face when the tile is small on screen
  Color color = Color::White();      // body tint to return to on deselection
  ProbeHit hit;
  bool isHit = false;                // blocked: refuses clicks; cleared by every reset
  TweenHandle tween;
  Vec3 hintSystemTransform{};        // local point where a hint marker sits
  SceneObject* hintSystemObject = nullptr;
  std::vector<Vec3> fronts;          // six probe points relative to the centre, left point of a row first
  bool hasSprite = false;
  bool LetPlay = true;
  bool isTile = false;               // blocked, kept through resets (read by the free-tile queries)
  bool isHint = false;
  // Where the tile is drawn relative to its slot (board units) while it travels (shuffle, undo); the slot never
  // moves, so the free-tile rule and saved games are untouched. Taps wait until it is back at zero.
  Vec3 travelOffset{};

  // Takes the look of the template: images, tints, probe points, hint anchor.
  void CopyTemplate(const Tile& original);
  // Joins the board: the slot's coordinate and the shared index of switched-on tiles that answers the
  // probes. Keeps the index in step with this slot's on/off state from now on.
  void PlaceOnBoard(const TileCoord& coord, BoardOccupancy* index);
  TileCoord Coord() const { return TileCoord{layerIndex, girdType, xPos, yPos}; }

  // Runs the free test on this tile and sets isHit, isTile and both tints.
  void WhetherObjectOnDisturb();
  // Applies a free-test result: grey and blocked, or white and free.
  void ApplyFreeTest(bool blocked);

  // Selects or deselects: kills the tween, removes the hint marker, tints the body green or back to color.
  void SetSelected(bool bValue);
  // Switches an attached hint marker off and forgets it.
  void KillParticleAnimation();
  // Attaches a hint marker at hintSystemTransform and shows it.
  void DisplayCardAnimation(SceneObject& marker);
  void GetDelegate(TileDelegate* receiver) { callback = receiver; }

  // A tap on the tile: ignored while the settings are open, when blocked or when play is not let;
  // otherwise toggles the selection and tells the receiver.
  void OnClick();

  // Face and body images.
  void SetFace(ImageId face);
  void SetBody(ImageId body) { mat.sprite = body; }
  void SetSortingOrder(int order);

  // Body at order*2, face at order*2+1: the face always lies just in front of its own body. A selected
  // tile is drawn lifted a little over its own shadow, with a gold rim. The tiles of the bottom layer lay
  // their shade under every tile of the board, so together they darken the felt around the board and never
  // the tiles; the layers above sit on them, and a shade of their own would double the blending cost of a
  // moving board for nothing seen.
  void Draw(DrawList& out) const override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  BoardOccupancy* index_ = nullptr;
};

}  // namespace tw
