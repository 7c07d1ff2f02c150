#pragma once
// The benchmarks' game page: the 144-tile level built as the game builds it, offscreen at a phone's size,
// loaded and settled.
#include <map>
#include <memory>
#include <string>

#include "Level144.h"
#include "board/GameController.h"
#include "platform/ImageStore.h"
#include "platform/ui/Canvas.h"
#include "shell/GameContext.h"
#include "shell/GamePageHud.h"
#include "shell/GamePanel.h"
#include "shell/GameSetup.h"
#include "support/GameWorld.h"

namespace tw {

struct GamePageSession : test::OwnedServices {
  static constexpr float kStep = 1.0f / 60;
  ImageStore images{resources};
  std::unique_ptr<World> world;
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
  GameController* gc = nullptr;
  GamePageHud* hud = nullptr;

  // counts: preferences set before the page is built (the stock of shuffles, say).
  explicit GamePageSession(int width = 540, int height = 960, const std::map<std::string, int>& counts = {})
      : OwnedServices(TILEWISE_ASSETS_DIR, 3) {
    const Services s = With(&images);
    world = std::make_unique<World>(s);
    const test::GameView view(*world, static_cast<float>(width), static_cast<float>(height));
    camera = view.camera;
    canvas = view.canvas;
    prefs->SetInt("StartedPlay", 1);
    for (const auto& [key, value] : counts) prefs->SetInt(key, value);
    const auto [category, level] = LevelWith144Tiles(resources);
    GameContext context(*world, *canvas, *camera, s);
    context.levelCategory = category;
    context.levelNumber = level;
    context.headless = true;
    context.seed = 3;
    BuildGameContent(context);
    auto* page = world->Root().FindAs<GamePage>("GamePage");
    gc = page->gameController;
    hud = page->hud;
    Settle();
  }

  // Runs the level's load and entry to the end (not measured).
  void Settle() {
    for (int i = 0; i < 600 && (gc->IsLoading() || i < 360); ++i) world->Step(kStep);
  }
};

}  // namespace tw
