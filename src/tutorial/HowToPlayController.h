#pragma once
// The how-to-play page: a small board of eight tiles of its own. In the guided mode it marks one pair at a
// time and lets only that pair be tapped, with a line of guidance after each pair, and leaves by itself
// when the board is clear. Free play shows the same board with the "animals" faces and any free pair goes.
// On the very first game it hands over to Welcome 1.
#include <functional>
#include <string>
#include <vector>

#include "board/Layer.h"
#include "board/Tile.h"
#include "board/rules/FreeTileRule.h"
#include "platform/Routine.h"
#include "platform/Services.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "platform/ui/Widget.h"

namespace tw {

class Button;
class Camera;
class DataController;
class Label;
class TileSpriteStore;
struct PageTexts;

// What the page reaches outside itself. The shell implements it (shell/ShellLinks.h); every operation is
// pure, so a wiring that forgets one does not build.
class HowToPlayLinks {
 public:
  virtual void GoToPage(const std::string& page) = 0;
  // An effect by name ("button", "select", "fail", "matched"); the sound switch is the player's.
  virtual void PlayEffect(const std::string& effect) = 0;
  // The picture behind the board, by background name ("Background_23"), and its animation.
  virtual void SetBoardBackground(const std::string& name) = 0;
  virtual void AnimateBackground(bool running) = 0;

 protected:
  ~HowToPlayLinks() = default;
};

class HowToPlayController : public Widget, public TileDelegate, public InputHandler {
 public:
  // The board is built under boardParent (board space, drawn by the camera) at a spot of its own.
  HowToPlayController(DataController& data, Services services, const TileSpriteStore* store, Camera* camera,
                      SceneObject& boardParent, HowToPlayLinks& links, std::string name = "HowtoPlayPage");
  ~HowToPlayController() override;
  // Takes the world's taps on its board from now on (after the canvas, so widgets keep theirs).
  void ListenTo(World& world);

  static constexpr int kTiles = 8;
  // Where the board sits in board space, clear of the game board's slots.
  static constexpr float kBoardX = 200;

  SceneObject* sampleLevel = nullptr;
  std::vector<Layer*> gameLayers;
  std::vector<Tile*> tiles;
  int TotalTiles = kTiles;
  Tile* tempselectedtile = nullptr;
  std::vector<Tile*> allselectedTiles;
  std::vector<Tile*> enabledTiles;
  std::vector<Label*> guidanceTexts;
  int guideIndex = 0;
  SceneObject* hintSystem_1 = nullptr;
  SceneObject* hintSystem_2 = nullptr;
  Camera* cameraTransform = nullptr;
  bool adjustingCamera = false;
  Label* finalText = nullptr;
  const TileSpriteStore* tileSpriteStore = nullptr;
  std::string currentBG;
  bool isSettingsScreen = false;
  Button* skipButton = nullptr;
  Button* freePlayButton = nullptr;
  Button* doneButton = nullptr;
  HowToPlayLinks& links;

  void LoadLevel();
  void HintAction();
  void GuidanceTextAction();
  void SelectedTile(Tile& tile) override;
  void RefreshGamePlay();
  void EnableSettingsAction();
  void CloseAction();
  void SkipButtonAction();
  void ClearGame();
  Routine AdjustCameraTransformForLevel();
  Routine CloseCopAction();
  static std::string betweenStrings(const std::string& text, const std::string& start, const std::string& end);

  void ApplyTexts(const PageTexts& texts);
  // The tile under a window pixel, nullptr when none (only while the board shows).
  Tile* TileAtScreen(Vec2 windowPx) const;
  bool HandleInput(const InputEvent& event) override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartGuided();
  void TakeEveryTile(bool letPlay);
  void HideGuidance();
  void SetFacesFrom(const std::string& setName);
  // The face index of a tile's face image ("mahjong_12" -> 12), -1 when its name has none.
  int FaceIndexOf(const Tile& tile) const;
  void LeaveTo(const char* laterPage);
  void PlayEffect(const std::string& effect) const;

  DataController& data_;
  Services services_;
  Tile template_;
  BoardOccupancy occupancy_;
  Label* title_ = nullptr;
  TweenHandle cameraMove_, cameraZoom_;
  RoutineId closing_ = 0;
  // The camera as the page found it, put back when the page goes.
  Vec3 cameraStart_{};
  float cameraStartSize_ = 0;
  bool cameraTaken_ = false;
  World* inputWorld_ = nullptr;
  bool pressed_ = false;
  Vec2 pressAt_{};
};

}  // namespace tw
