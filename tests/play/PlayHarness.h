#pragma once
// The real game page for the selection, aid and camera tests, built by the game's own BuildGamePage in a
// portrait window: in-memory preferences, a seeded random source, the packed resources, silent audio that
// records what was asked for, and the analytics events the controller reports. Boards are laid out by hand
// (a list of coordinates with faces) and tiles are tapped the way the player taps them: a press and a
// release at a point of the tile on the screen, through the canvas and then the board picker.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "board/CardAnimator.h"
#include "board/GameController.h"
#include "board/HintMarker.h"
#include "platform/ImageStore.h"
#include "platform/RecordingAudioOutput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "progress/BoosterPanel.h"
#include "progress/DeadEndPanels.h"
#include "progress/Timer.h"
#include "shell/GameContext.h"
#include "shell/GamePageHud.h"
#include "shell/GamePanel.h"
#include "shell/GameSetup.h"
#include "platform/base/JsonWriter.h"
#include "shell/PlayAutomation.h"
#include "support/GameWorld.h"
#include "support/RecordingAnalytics.h"

namespace tw::test {

struct Placed {
  TileCoord coord;
  char face;  // 'A' is the first face of the set, 'B' the second...
};

struct PlayGame : OwnedServices {
  static constexpr float kFrame = 1.0f / 60;

  ImageStore images{resources};
  RecordingAudioOutput audio{&resources};
  std::unique_ptr<World> world;
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
  GamePage* page = nullptr;
  GameController* gc = nullptr;
  GamePageHud* hud = nullptr;
  Timer* timer = nullptr;
  // Analytics events without a parameter.
  struct Events : AnalyticsSink {
    std::vector<std::string>& out;
    explicit Events(std::vector<std::string>& out) : out(out) {}
    void Report(const std::string& e, const std::string& param, int) override {
      if (param.empty()) out.push_back(e);
    }
  };
  std::vector<std::string> events;
  Events analytics{events};

  PlayGame() : OwnedServices(TILEWISE_ASSETS_DIR, 5) {
    const Services s = With(&images, nullptr, &audio);
    world = std::make_unique<World>(s);
    const GameView view(*world, 1080, 1920);
    camera = view.camera;
    canvas = view.canvas;
    GameContext context(*world, *canvas, *camera, s);
    context.headless = true;
    context.seed = 5;
    page = &BuildGamePage(context);
    gc = page->gameController;
    hud = page->hud;
    hud->PageShown();  // as the navigation's showing of the page does
    timer = hud->timer;
    page->flow->analytics = &analytics;
    // A face window of the first 20 faces, so that shuffles have faces to draw from.
    gc->minSpriteTypeLocal = 0;
    gc->maxSpriteTypeLocal = 20;
    // The first showing handed out ten of each aid; here the wallet starts empty and tests fill it.
    prefs->SetInt("Hint", 0);
    prefs->SetInt("Shuffle", 0);
    gc->UpdateHints();
    gc->UpdateShuffles();
    Frames(1);
    ClearSounds();
  }
  ~PlayGame() { world->RemoveInputHandler(canvas); }

  ImageId Face(char letter) const { return page->tileSpriteStore.GetSprite(letter - 'A', "mahjong"); }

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
    gc->timerHolds.SetTimer(4.0f * static_cast<float>(tiles.size()), 0, 1, 1, 1);
  }

  Tile& At(const TileCoord& c) const {
    Tile* t = gc->TileAt(c);
    EXPECT_NE(t, nullptr);
    return *t;
  }
  // The player's tap on a tile: at a point of it on the screen, in one frame.
  void Tap(const TileCoord& c) {
    Vec2 p;
    ASSERT_TRUE(TileTapPoint(*gc, At(c), *camera, *canvas, p)) << "the tile does not show";
    world->Step(kFrame, TapAt(*canvas, p));
  }
  // A tap on a widget's centre.
  void Press(const Widget& w) {
    const Rect r = w.ScreenRect();
    world->Step(kFrame, TapAt(*canvas, {r.x + r.w / 2, r.y + r.h / 2}));
  }
  // One frame with a key press, as the keyboard sends it.
  void PressKey(tw::Key key) {
    InputEvent e{};
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    world->Step(kFrame, {e});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

  // The one-shot effects asked for since the last ClearSounds.
  const std::vector<std::string>& Sounds() {
    for (const SoundRequest& r : audio.TakeRequests())
      if (!r.music && !r.stop && !r.loop) sounds_.push_back(r.name);
    return sounds_;
  }
  void ClearSounds() {
    Sounds();
    sounds_.clear();
  }
  std::string LastSound() { return Sounds().empty() ? "" : Sounds().back(); }

  bool On(const TileCoord& c) const { return At(c).ActiveSelf(); }
  bool Shows(const Panel* panel) const { return panel->ActiveSelf(); }
  int Pref(const char* key) const { return prefs->GetInt(key, 0); }

 private:
  std::vector<std::string> sounds_;
};

// Tiles far apart in one row of grid 1: all free, board order = column order.
inline std::vector<Placed> SpacedRow(const std::string& faces, int row = 0) {
  std::vector<Placed> v;
  for (size_t i = 0; i < faces.size(); ++i) v.push_back({{0, 1, row, static_cast<int>(2 * i)}, faces[i]});
  return v;
}

// The play section as the automation writes it, read back as a document.
inline nlohmann::json PlaySection(const GameController& gc, const GamePageHud& hud, const Camera& camera) {
  std::string text;
  JsonWriter out(text);
  DumpPlay(out, gc, hud, camera);
  return nlohmann::json::parse(text);
}

}  // namespace tw::test
