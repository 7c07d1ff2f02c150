/*
 * Runs the how-to-play page: a small board of eight tiles played first with guidance, then, if the
 * player asks, freely. Enabling the page starts the guided game, where each matched pair brings
 * the next guidance text and the next hinted pair. Free play puts the same tiles back with other
 * faces and another background. A tap reaches a tile through HandleInput, and the tile reports to
 * SelectedTile, which removes pairs and closes the page after the last one. The camera is borrowed
 * meanwhile, and OnDisable gives it back and resets the board.
 */
#include "tutorial/HowToPlayController.h"

#include <algorithm>
#include <cmath>

#include "board/HintMarker.h"
#include "board/TileSpriteStore.h"
#include "platform/Camera.h"
#include "platform/Images.h"
#include "platform/Log.h"
#include "platform/PlayerSettings.h"
#include "platform/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "progress/DataController.h"
#include "look/PageStyle.h"
#include "look/PageTexts.h"

namespace tw {
namespace {

// The board: a row of six tiles with two more on top of its middle. Listed so that at every stage the
// first free tile has a free partner: the top pair, the row's ends, the next two, the middle two.
struct TutorialSlot {
  // Layer and column choose the place on the board; face is the index asked of the sprite store's
  // "mahjong" set.
  int layer, column, face;
};
// The order matters, since HintAction takes the first free tile and looks for its partner further
// on. The hints therefore run 5, 14, 23, 31: the pair on top first, then the row from its ends
// inward.
constexpr TutorialSlot kTutorialSlots[HowToPlayController::kTiles] = {
    {1, 2, 5}, {1, 3, 5}, {0, 0, 14}, {0, 5, 14}, {0, 1, 23}, {0, 4, 23}, {0, 2, 31}, {0, 3, 31}};
constexpr int kColumns = 6;
constexpr float kLayerShift = 0.07f;  // each layer up sits a little left and up, for depth

constexpr Color kText{0.95f, 0.98f, 0.95f, 1};

}  // namespace

// Builds the texts, the buttons and the board once; later games reuse these tiles by switching
// them off and on. The board hangs under boardParent rather than under this page, so the page has
// to show and hide it itself.
HowToPlayController::HowToPlayController(DataController& data, Services services, const TileSpriteStore* store,
                                         Camera* camera, SceneObject& boardParent, HowToPlayLinks& links,
                                         std::string name)
    : Widget(std::move(name)), links(links), data_(data), services_(services) {
  Stretch();
  // The page and its texts let pointer events through, so that taps can reach the board behind the
  // canvas.
  raycastTarget = false;
  tileSpriteStore = store;
  cameraTransform = camera;
  auto img = [&](const char* path) -> ImageId { return services.images ? services.images->Load(path) : 0; };

  title_ = &AddChild<Label>("Title", "", 110);
  title_->Place({0.5f, 0}, {0, 170}, {960, 150});
  title_->bold = true;
  title_->color = Color::White();
  title_->raycastTarget = false;
  for (int i = 0; i < 5; ++i) {
    Label& l = AddChild<Label>("Guide" + std::to_string(i + 1), "", 62);
    l.Place({0.5f, 0}, {0, 360}, {940, 300});
    l.wrap = true;
    l.color = kText;
    l.raycastTarget = false;
    l.SetActive(false);
    guidanceTexts.push_back(&l);
  }
  finalText = &AddChild<Label>("FinalText", "", 62);
  finalText->Place({0.5f, 0}, {0, 360}, {940, 300});
  finalText->wrap = true;
  finalText->color = kText;
  finalText->raycastTarget = false;
  finalText->SetActive(false);

  auto button = [&](const std::string& id, const char* image, float offsetY) -> Button& {
    Button& b = AddChild<Button>(id);
    b.SetNineSlice(img(image), Color{0.3f, 0.6f, 0.3f, 1}, 40, 36);
    b.Place({0.5f, 1}, {0, offsetY}, {640, page_style::kPillHeight});
    b.AddLabel("", 64).bold = true;
    return b;
  };
  // Free play and done share one place at the bottom; StartGuided and EnableSettingsAction show
  // one and hide the other.
  freePlayButton = &button("FreePlay", "UI/button_green", -340);
  doneButton = &button("Done", "UI/button_green", -340);
  skipButton = &button("Skip", "UI/button_blue", -160);
  doneButton->SetActive(false);
  freePlayButton->onClick = [this] { EnableSettingsAction(); };
  doneButton->onClick = [this] { CloseAction(); };
  skipButton->onClick = [this] { SkipButtonAction(); };
  // The buttons play their click themselves; the routine's close plays it through the link.
  for (Button* b : {freePlayButton, doneButton, skipButton}) b->playClickSound = false;

  // The board.
  template_.fronts = {{-0.15f, 0, 0.45f}, {0.15f, 0, 0.45f}, {-0.15f, 0, 0},
                      {0.15f, 0, 0},      {-0.15f, 0, -0.45f}, {0.15f, 0, -0.45f}};
  template_.hintSystemTransform = Vec3{0, 0.1f, 0};
  template_.settings = services.settings;
  sampleLevel = &boardParent.AddChild<SceneObject>("TutorialLevel");
  sampleLevel->localPosition = Vec3{kBoardX, 0, 0};
  for (int n = 0; n < 2; ++n) {
    Layer& layer = sampleLevel->AddChild<Layer>("Layer" + std::to_string(n));
    Grid& grid = layer.AddChild<Grid>("Grid1");
    // Both grids share one occupancy_. The first tile number is n * 100, so the layers' numbers
    // stay apart: from 0 for the row and from 100 for the top.
    grid.SetType(1, 0, 0, kColumns, 1, template_, n * 100, n, &occupancy_);
    layer.grids.push_back(&grid);
    layer.localPosition = Vec3{-kLayerShift * static_cast<float>(n), static_cast<float>(n), kLayerShift * static_cast<float>(n)};
    gameLayers.push_back(&layer);
  }
  // Keeps tiles in the table's order, so that tiles[i] belongs to kTutorialSlots[i]; the face loop
  // below and the hints count on it.
  for (const TutorialSlot& slot : kTutorialSlots) tiles.push_back(gameLayers[slot.layer]->grids[0]->TileAt(0, slot.column));
  // The top layer's other slots are never part of the board.
  for (Tile* t : gameLayers[1]->grids[0]->tiles)
    if (std::find(tiles.begin(), tiles.end(), t) == tiles.end()) t->SetActive(false);
  const ImageId body = store ? store->GetTileTypeSprite(services.prefs ? services.prefs->GetString("tile", "yellow") : "yellow") : 0;
  for (int i = 0; i < kTiles; ++i) {
    tiles[i]->SetBody(body);
    tiles[i]->SetFace(store ? store->GetSprite(kTutorialSlots[i].face, "mahjong") : 0);
    // Without pictures the pairs still differ: the face slot number stands in.
    if (!tiles[i]->hasSprite) tiles[i]->tileImage.sprite = static_cast<ImageId>(1000 + kTutorialSlots[i].face);
  }
  hintSystem_1 = &sampleLevel->AddChild<HintMarker>("hintSystem_1", img("UI/hint_marker"));
  hintSystem_2 = &sampleLevel->AddChild<HintMarker>("hintSystem_2", img("UI/hint_marker"));
  hintSystem_1->SetActive(false);
  hintSystem_2->SetActive(false);
  sampleLevel->SetActive(false);
  // Fills the labels from a default PageTexts until the page is given the texts of a language.
  ApplyTexts(PageTexts{});
}

// The world was given this object's address, so it must be taken back before the object goes. The
// world last passed to ListenTo must still exist here.
HowToPlayController::~HowToPlayController() {
  if (inputWorld_) inputWorld_->RemoveInputHandler(this);
}

// Leaves the former world first, so a repeated call does not register the page twice.
void HowToPlayController::ListenTo(World& world) {
  if (inputWorld_) inputWorld_->RemoveInputHandler(this);
  inputWorld_ = &world;
  world.AddInputHandler(this);
}

void HowToPlayController::ApplyTexts(const PageTexts& texts) {
  title_->text = texts.howtoplayText;
  const std::string* lines[5] = {&texts.htpText1, &texts.htpText2, &texts.htpText3, &texts.htpText4,
                                 &texts.htpDoneText};
  // The array has five entries for the five labels the constructor makes; a sixth label would need
  // a sixth text, or this reads past the end.
  for (size_t i = 0; i < guidanceTexts.size(); ++i) guidanceTexts[i]->text = *lines[i];
  finalText->text = texts.finalText;
  freePlayButton->FindAs<Label>("Text")->text = texts.freePlayText;
  doneButton->FindAs<Label>("Text")->text = texts.tutorialDoneText;
  skipButton->FindAs<Label>("Text")->text = texts.skipText;
}

void HowToPlayController::PlayEffect(const std::string& effect) const {
  links.PlayEffect(effect);
}

// ------------------------------------------------------------------------------------------------ modes

void HowToPlayController::OnEnable() { StartGuided(); }

// Undoes what a game changed: the pending close, the board with its faces and background, and the
// camera.
void HowToPlayController::OnDisable() {
  if (closing_) StopRoutine(closing_);
  closing_ = 0;
  ClearGame();
  isSettingsScreen = false;
  finalText->SetActive(false);
  if (cameraTaken_ && cameraTransform) {
    // The moves are stopped before the camera is put back, or a running one would go on pulling it
    // towards the tutorial board.
    cameraMove_.Kill();
    cameraZoom_.Kill();
    cameraTransform->SetWorldPosition(cameraStart_);
    cameraTransform->orthographicSize = cameraStartSize_;
  }
  cameraTaken_ = false;
  // A fit cut off halfway would leave this set, and the next one would then return at once.
  adjustingCamera = false;
}

// Makes this page the delegate of each tile and restarts the counts. With letPlay false the tiles
// wait until HintAction opens a pair; with true they are open from the start.
void HowToPlayController::TakeEveryTile(bool letPlay) {
  for (Tile* t : tiles) {
    t->GetDelegate(this);
    t->LetPlay = letPlay;
  }
  TotalTiles = kTiles;
  guideIndex = 0;
}

void HowToPlayController::StartGuided() {
  finalText->SetActive(false);
  freePlayButton->SetActive(true);
  doneButton->SetActive(false);
  if (cameraTransform) {
    // The camera's place and size are saved once per visit, so that starting over cannot store the
    // tutorial's own view as the one to return to.
    if (!cameraTaken_) {
      cameraStart_ = cameraTransform->WorldPosition();
      cameraStartSize_ = cameraTransform->orthographicSize;
      cameraTaken_ = true;
    }
    cameraTransform->orthographicSize = 5;
  }
  TakeEveryTile(false);
  LoadLevel();
  HintAction();
  GuidanceTextAction();
  if (cameraTransform) {
    // From the board's middle at once: the fit then only settles, rather than flying in from the game board.
    const Vec3 c = cameraTransform->WorldPosition();
    cameraTransform->SetWorldPosition({kBoardX + (kColumns - 1) * 0.5f, c.y, 0.1f});
  }
  StartRoutine(AdjustCameraTransformForLevel());
}

void HowToPlayController::LoadLevel() { sampleLevel->SetActive(true); }

// Hints the first free tile that is still on the board together with the next free tile of the
// same picture, and sets LetPlay on both. At the start the first entry is a face 5 tile on top, so
// the top pair is chosen. Only the first free tile is tried: if it had no free partner there would
// be no hint.
void HowToPlayController::HintAction() {
  enabledTiles.clear();
  if (TotalTiles == 0) return;
  for (Tile* t : tiles)
    if (t->ActiveSelf() && !t->isHit) enabledTiles.push_back(t);
  if (enabledTiles.empty()) return;
  Tile* first = enabledTiles.front();
  for (size_t i = 1; i < enabledTiles.size(); ++i) {
    Tile* other = enabledTiles[i];
    if (other->tileImage.sprite != first->tileImage.sprite) continue;
    first->DisplayCardAnimation(*hintSystem_1);
    other->DisplayCardAnimation(*hintSystem_2);
    first->LetPlay = true;
    other->LetPlay = true;
    return;
  }
}

void HowToPlayController::HideGuidance() {
  for (Label* l : guidanceTexts) l->SetActive(false);
}

// Shows the next text and refreshes the layers. StartGuided uses the first of the five and each of
// the four pairs one more, so guideIndex goes from 0 to 5 in a guided game.
void HowToPlayController::GuidanceTextAction() {
  if (guideIndex >= static_cast<int>(guidanceTexts.size())) return;
  HideGuidance();
  guidanceTexts[guideIndex]->SetActive(true);
  ++guideIndex;
  RefreshGamePlay();
}

void HowToPlayController::RefreshGamePlay() {
  for (Layer* layer : gameLayers) layer->RefreshTilesAction();
}

// The first tile chosen is remembered; the second one either matches it and both leave the board,
// or both are deselected.
void HowToPlayController::SelectedTile(Tile& tile) {
  if (!tempselectedtile) {
    PlayEffect("select");
    tempselectedtile = &tile;
    return;
  }
  // Choosing the same tile twice counts as a miss too; without that test it would match itself.
  if (tempselectedtile == &tile || tempselectedtile->tileImage.sprite != tile.tileImage.sprite) {
    PlayEffect("fail");
    tile.SetSelected(false);
    tempselectedtile->SetSelected(false);
    tempselectedtile = nullptr;
    return;
  }
  PlayEffect("matched");
  Tile* first = tempselectedtile;
  tile.SetSelected(false);
  tile.SetActive(false);
  // The tile is switched off, not destroyed, so its colour and selection are reset for the next
  // game.
  first->mat.color = first->color;
  first->SetSelected(false);
  first->SetActive(false);
  // ClearGame brings removed tiles back from this list.
  allselectedTiles.push_back(first);
  allselectedTiles.push_back(&tile);
  tempselectedtile = nullptr;
  TotalTiles -= 2;
  if (isSettingsScreen) {
    RefreshGamePlay();
  } else {
    // The guidance step comes first because it refreshes the layers, and HintAction then reads
    // isHit to find the next free pair.
    GuidanceTextAction();
    HintAction();
  }
  if (TotalTiles == 0) {
    // TotalTiles falls from 8 by 2 per pair, so this is reached after the fourth. The closing_
    // test keeps a second close from being started.
    if (!closing_) closing_ = StartRoutine(CloseCopAction());
    HideGuidance();
  }
}

// Waits a frame, so the page is not left from inside the tile's own click.
Routine HowToPlayController::CloseCopAction() {
  co_await NextFrame{};
  // Cleared before the page is left: otherwise an OnDisable caused by the page change would stop
  // the very routine that is running here.
  closing_ = 0;
  finalText->SetActive(false);
  isSettingsScreen = false;
  CloseAction();
}

// Switches to free play, also in the middle of a guided game. With four tiles gone, ClearGame
// brings them back and TakeEveryTile sets the count to 8 again.
void HowToPlayController::EnableSettingsAction() {
  isSettingsScreen = true;
  finalText->SetActive(true);
  HideGuidance();
  freePlayButton->SetActive(false);
  doneButton->SetActive(true);
  // Must come before the background and the faces are changed below, since ClearGame empties
  // currentBG and returns to the "mahjong" faces.
  ClearGame();
  if (cameraTransform) cameraTransform->orthographicSize = 5;
  TakeEveryTile(true);
  LoadLevel();
  // Remembers the player's background, which ClearGame sets again.
  currentBG = services_.prefs ? services_.prefs->GetString("BG", "") : "";
  links.SetBoardBackground("Background_23");
  links.AnimateBackground(true);
  SetFacesFrom("animals");
  for (Layer* layer : gameLayers) {
    layer->Reset();
    layer->RefreshTilesAction();
  }
  // The row is fitted to the screen again, as the guided one was: at size 5 it runs off a phone's edges.
  StartRoutine(AdjustCameraTransformForLevel());
}

// Returns the board to its untouched state, hidden and with all tiles it had lost. Both OnDisable
// and the switch to free play use it, so it also has to work when nothing has been played.
void HowToPlayController::ClearGame() {
  // Tiles come back in the reverse of the order in which they left.
  for (auto it = allselectedTiles.rbegin(); it != allselectedTiles.rend(); ++it) (*it)->SetActive(true);
  allselectedTiles.clear();
  tempselectedtile = nullptr;
  enabledTiles.clear();
  sampleLevel->SetActive(false);
  for (Tile* t : tiles) {
    t->KillParticleAnimation();
    t->SetSelected(false);
  }
  hintSystem_1->SetActive(false);
  hintSystem_2->SetActive(false);
  SetFacesFrom("mahjong");
  if (!currentBG.empty()) {
    links.SetBoardBackground(currentBG);
    links.AnimateBackground(false);
  }
  currentBG.clear();
}

// Finds a tile's face number from the name of its current picture, without the folder:
// "set/face_14" becomes "face_14" before it is parsed. Gives -1 without an image service, for a
// tile without a picture and for a name without an underscore.
int HowToPlayController::FaceIndexOf(const Tile& tile) const {
  if (!services_.images || !tile.hasSprite) return -1;
  std::string name = services_.images->Name(tile.tileImage.sprite);
  if (const size_t slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
  if (name.find('_') == std::string::npos) return -1;
  return TileSpriteStore::FaceIndexOfName(name);
}

// Swaps each tile to the same face number in another set. Two tiles of a pair share a picture, so
// they get the same number and still match afterwards.
void HowToPlayController::SetFacesFrom(const std::string& setName) {
  if (!tileSpriteStore) return;
  for (Tile* t : tiles) {
    const int index = FaceIndexOf(*t);
    const ImageId face = index >= 0 ? tileSpriteStore->GetSprite(index, setName) : 0;
    if (!face) {
      // A face this set cannot match stays as it is: the pairs still pair.
      if (t->hasSprite)
        LogWarning("HowToPlayController", "no " + setName + " face for a tutorial tile; its face is kept");
      continue;
    }
    t->SetFace(face);
  }
}

// ------------------------------------------------------------------------------------------------ leaving

void HowToPlayController::LeaveTo(const char* laterPage) {
  const bool firstGame = !services_.prefs || services_.prefs->GetInt("OnStartPlay", 0) == 0;
  if (firstGame) {
    // Stored, so that a restart remembers the level the player was handed.
    data_.SaveCategoryData("Welcome");
    data_.SaveLevelData(1);
  }
  links.GoToPage(firstGame ? "GamePage" : laterPage);
}

void HowToPlayController::CloseAction() {
  PlayEffect("button");
  LeaveTo("MenuPage");
}

void HowToPlayController::SkipButtonAction() {
  PlayEffect("button");
  isSettingsScreen = false;
  LeaveTo("CategoriesPage");
  finalText->SetActive(false);
}

// ------------------------------------------------------------------------------------------------ camera

Routine HowToPlayController::AdjustCameraTransformForLevel() {
  if (adjustingCamera) co_return;
  adjustingCamera = true;
  co_await NextFrame{};
  // Starting values that also mean "no tile found". As right starts at 0, the board has to lie at
  // positive x to be fitted.
  float left = 1000, right = 0, top = -1000, bottom = 1000;
  for (const Layer* layer : gameLayers) {
    left = std::min(left, layer->GetLeftMostEnabledTileXPos());
    right = std::max(right, layer->GetRightMostEnabledTileXPos());
    top = std::max(top, layer->GetTopMostEnabledTileZPos());
    bottom = std::min(bottom, layer->GetBottomMostEnabledTileZPos());
  }
  Camera* camera = cameraTransform;
  World* world = GetWorld();
  // A minimised window has no size to fit to.
  const bool sized = camera && camera->ViewportWidth() > 0 && camera->ViewportHeight() > 0;
  if (left == 1000 || right == 0 || top == -1000 || bottom == 1000 || !sized || !world) {
    adjustingCamera = false;
    co_return;
  }
  const Vec3 at = camera->WorldPosition();
  cameraMove_.Kill();
  // The height is kept. The extra 0.1 in z is the one StartGuided starts from, so the camera has
  // little way to go.
  cameraMove_ = world->Tweens().Move(*camera, {left + (right - left) * 0.5f, at.y, bottom + (top - bottom) * 0.5f + 0.1f},
                                     0.4f);
  co_await NextFrame{};
  // Missing settings count as zoom allowed. When it is off, the size of 5 set by the caller stays.
  if (!services_.settings || services_.settings->letAutoZoom) {
    // A tile's width beyond the outer tiles' centres, and some room to the screen's edges.
    const float size = std::max((right - left + 2.2f) * camera->ViewportHeight() / camera->ViewportWidth() * 0.5f,
                                2 + (top - bottom + 4.2f) * 0.5f);
    cameraZoom_.Kill();
    // The size is half the visible height, so the width is converted by the viewport's shape. With
    // outer centres 5 apart on 1080 x 1920, the width needs (5 + 2.2) * 1920 / 1080 * 0.5 = 6.4;
    // with top and bottom equal, the height needs 2 + 4.2 * 0.5 = 4.1, so 6.4 is used.
    cameraZoom_ = world->Tweens().Value([camera] { return camera->orthographicSize; },
                                        [camera](float v) { camera->orthographicSize = v; }, size, 0.6f);
  }
  adjustingCamera = false;
  co_await NextFrame{};
}

// ------------------------------------------------------------------------------------------------ taps

Tile* HowToPlayController::TileAtScreen(Vec2 windowPx) const {
  if (!cameraTransform || !sampleLevel->ActiveInHierarchy()) return nullptr;
  const Vec3 p = cameraTransform->ScreenToWorld(windowPx);
  Tile* best = nullptr;
  for (Tile* t : tiles) {
    if (!t->ActiveInHierarchy()) continue;
    const Vec3 c = t->WorldPosition();
    if (std::fabs(p.x - c.x) > Tile::width * 0.5f || std::fabs(p.z - c.z) > Tile::height * 0.5f) continue;
    if (!best || t->mat.sortingOrder > best->mat.sortingOrder) best = t;
  }
  return best;
}

// A tap is a press and a release at most 24 units apart: a move of (20, 10) is about 22.4 and
// counts, while (20, 15) is 25 and does not. Only a tap that hits a tile is reported as handled;
// the press itself is left to other handlers.
bool HowToPlayController::HandleInput(const InputEvent& event) {
  if (!ActiveInHierarchy()) return false;
  if (event.type == InputEvent::Type::PointerDown) {
    pressed_ = true;
    pressAt_ = event.position;
    return false;
  }
  if (event.type != InputEvent::Type::PointerUp || !pressed_) return false;
  pressed_ = false;
  const Vec2 d = event.position - pressAt_;
  if (std::sqrt(d.x * d.x + d.y * d.y) > 24) return false;
  Tile* tile = TileAtScreen(event.screen);
  if (!tile) return false;
  tile->OnClick();
  return true;
}

// Gives the text between the first start and the next end after it: "a[b]c" with "[" and "]" gives
// "b". An empty end means the rest of the text, and a missing marker gives an empty string.
std::string HowToPlayController::betweenStrings(const std::string& text, const std::string& start,
                                                const std::string& end) {
  const size_t from = text.find(start);
  if (from == std::string::npos) return "";
  const size_t begin = from + start.size();
  if (end.empty()) return text.substr(begin);
  const size_t to = text.find(end, begin);
  return to == std::string::npos ? "" : text.substr(begin, to - begin);
}

}  // namespace tw
