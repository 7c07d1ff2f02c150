#pragma once
// A game controller with the play pieces around it, for the selection, aid and camera tests: a world with
// in-memory preferences and a seeded random source, the board pool, the timer with its bars and stars, the
// match animation with its cards, the two hint markers, the panels as plain objects, and the sounds and
// events the controller asks for. Boards are laid out by hand: a list of coordinates with faces.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/CardAnimator.h"
#include "board/GameController.h"
#include "board/HintMarker.h"
#include "board/TileSpriteStore.h"
#include "platform/Camera.h"
#include "platform/PlayerSettings.h"
#include "platform/Preferences.h"
#include "platform/base/Random.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "progress/Timer.h"
#include "progress/TimerStar.h"

namespace tw::test {

// Face images are plain ids here: 100 + the face letter's position ('A' = 100).
inline ImageId Face(char letter) { return 100 + (letter - 'A'); }

struct Placed {
  TileCoord coord;
  char face;
};

struct PlayGame {
  static constexpr float kFrame = 1.0f / 60;

  std::unique_ptr<Preferences> prefs = Preferences::InMemory();
  Random random{5};
  PlayerSettings settings;
  std::unique_ptr<World> world;
  TileSpriteStore store;
  GameController* gc = nullptr;
  Camera* camera = nullptr;
  Timer* timer = nullptr;
  CardAnimator* animator = nullptr;
  Image* removed1 = nullptr;
  Image* removed2 = nullptr;
  SceneObject* hintPanel = nullptr;
  SceneObject* shufflePanel = nullptr;
  SceneObject* outOfMoves = nullptr;
  SceneObject* stillOut = nullptr;
  SceneObject* completed = nullptr;
  Label* hintLabel = nullptr;
  Label* shuffleLabel = nullptr;
  std::vector<std::string> sounds;
  std::vector<std::string> events;

  PlayGame() {
    Services s;
    s.prefs = prefs.get();
    s.random = &random;
    s.settings = &settings;
    world = std::make_unique<World>(s);
    SceneObject& root = world->Root();
    camera = &root.AddChild<Camera>();
    camera->SetViewport(1080, 1920);
    gc = &root.AddChild<GameController>(s);
    gc->cameraTransform = camera;
    // A face set of 20 plain faces, so that shuffles have a window to draw from.
    for (int i = 0; i < 20; ++i) store.mahjong.push_back(Face('A') + i);
    store.yellowTileSprite = 1;
    store.whiteTileSprite = 2;
    store.OnEnable();
    gc->tileSpriteStore = &store;
    gc->minSpriteTypeLocal = 0;
    gc->maxSpriteTypeLocal = 20;
    gc->CreateLayers();

    timer = &root.AddChild<Timer>();
    timer->timerText = &root.AddChild<Label>("Clock");
    for (int i = 0; i < 3; ++i) {
      timer->fillAmounts.push_back(&root.AddChild<Slider>());
      timer->stars.push_back(&root.AddChild<TimerStar>());
    }
    animator = &root.AddChild<CardAnimator>();
    animator->card1 = &Card(root, "Card1");
    animator->card2 = &Card(root, "Card2");
    removed1 = &Card(root, "Removed1");
    removed2 = &Card(root, "Removed2");
    animator->removedCardImage1 = removed1;
    animator->removedCardImage2 = removed2;
    animator->tileSpriteStore = &store;
    animator->HideRemovedPair();
    gc->removedCardImage1 = removed1;
    gc->removedCardImage2 = removed2;

    gc->hintSystem_1 = &gc->AddChild<HintMarker>("hint1");
    gc->hintSystem_2 = &gc->AddChild<HintMarker>("hint2");
    gc->hintSystem_1->SetActive(false);
    gc->hintSystem_2->SetActive(false);
    hintPanel = &Panel("HintPanel");
    shufflePanel = &Panel("ShufflePanel");
    outOfMoves = &Panel("OutOfMovements");
    stillOut = &Panel("StillOutOfMovements");
    completed = &Panel("GameCompletedPanel");
    gc->hintPanel = hintPanel;
    gc->shufflePanel = shufflePanel;
    gc->OutOfMovementsPanel = outOfMoves;
    gc->stillOutOfMovementsPanel = stillOut;
    gc->gameComletedPanel = completed;
    hintLabel = &root.AddChild<Label>("HintCount");
    shuffleLabel = &root.AddChild<Label>("ShuffleCount");
    gc->hintCountText = hintLabel;
    gc->shuffleCountText = shuffleLabel;

    gc->timer = timer;
    gc->cardAnimator = animator;
    gc->InstallPlaySeams();
    gc->playHooks.playEffect = [this](const std::string& e) { sounds.push_back(e); };
    gc->playHooks.reportEvent = [this](const std::string& e) { events.push_back(e); };
  }

  Image& Card(SceneObject& parent, const std::string& name) {
    Image& card = parent.AddChild<Image>(name);
    card.AddChild<Image>("Face");
    return card;
  }
  SceneObject& Panel(const std::string& name) {
    SceneObject& p = world->Root().AddChild<SceneObject>(name);
    p.SetActive(false);
    return p;
  }

  // Switches exactly these tiles on (their layers on and at rest), gives them their faces and refreshes.
  void Lay(const std::vector<Placed>& tiles) {
    gc->ClearAll();
    for (Layer* layer : gc->gameLayers) {
      layer->SetActive(false);
      layer->localPosition.x = 0;
    }
    for (const Placed& p : tiles) {
      gc->gameLayers[p.coord.layer]->SetActive(true);
      gc->gameLayers[p.coord.layer]->grids[p.coord.grid - 1]->ImplementTiles(p.coord.xPos, p.coord.yPos, gc);
      At(p.coord).SetFace(Face(p.face));
    }
    gc->RefreshGameLevel(false);
    timer->SetTimer(4.0f * static_cast<float>(tiles.size()), 0, 1, 1, 1);
  }

  Tile& At(const TileCoord& c) const {
    Tile* t = gc->TileAt(c);
    EXPECT_NE(t, nullptr);
    return *t;
  }
  // A tap on the tile after the picker found it: the click gate, then the controller.
  void Tap(const TileCoord& c) { At(c).OnClick(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  bool On(const TileCoord& c) const { return At(c).ActiveSelf(); }
  std::string LastSound() const { return sounds.empty() ? "" : sounds.back(); }
  int Pref(const char* key) const { return prefs->GetInt(key, 0); }
};

// Five tiles far apart in one row of grid 1: all free, board order = column order.
inline std::vector<Placed> SpacedRow(const std::string& faces, int row = 0) {
  std::vector<Placed> v;
  for (size_t i = 0; i < faces.size(); ++i) v.push_back({{0, 1, row, static_cast<int>(2 * i)}, faces[i]});
  return v;
}

}  // namespace tw::test
