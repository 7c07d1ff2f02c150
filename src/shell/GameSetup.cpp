/*
 * Creates the game page and connects the board's parts through plain pointers. BuildGamePage fills
 * them in order: face store, data controller, game controller, flow, HUD, and the tap picker last,
 * since each step uses what the earlier ones made. The page owns the store, flow and picker, so
 * its destructor takes them back from the world and the game controller. BuildGameContent adds the
 * background, an optional first level and the board dump around it.
 */
#include "shell/GameSetup.h"

#include <stdexcept>

#include "board/BoardDump.h"
#include "board/DumpLevelSolution.h"
#include "board/GameController.h"
#include "platform/Camera.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "progress/DataController.h"
#include "shell/GameBackground.h"
#include "shell/GameContext.h"
#include "shell/GamePageHud.h"

namespace tw {

GamePage::~GamePage() {
  // The world holds a plain pointer to the picker, which is freed with the page's members right
  // after this body, so it has to be unregistered here.
  if (pickerWorld && picker) pickerWorld->RemoveInputHandler(picker.get());
  // The widgets may go before or after the board; the controller stops reporting to them either way.
  if (gameController) {
    gameController->view = nullptr;
    gameController->timer = nullptr;
    gameController->flow = nullptr;
  }
}

bool StartLevel(GamePage& page, const std::string& category, int number) {
  // Checked before anything is written, so a refused call leaves the selection as it was. The
  // catalog is not asked here, unlike in GameShell::PlayLevel.
  if (!IsSafeCategoryName(category) || number <= 0) {
    LogWarning("GameSetup", "no such level: a category needs a plain name and the level a number from 1");
    return false;
  }
  // LoadLevel takes no arguments: the level reaches it through these two fields, so they are set
  // first.
  page.dataController->selectedCategoryName = category;
  page.dataController->selectedLevel = number;
  page.gameController->LoadLevel();
  return true;
}

GamePage& BuildGamePage(GameContext& context) {
  const Services s = context.services;
  GamePage& page = context.world.Root().AddChild<GamePage>();
  if (s.resources && s.images) page.tileSpriteStore.Load(*s.resources, *s.images, s.random);

  DataController& data = page.AddChild<DataController>(s.prefs, s.resources);
  if (s.data) data.fileSystem.SetDataFolderPath(s.data->Path());
  data.OnEnable();  // the selection as stored
  page.dataController = &data;

  GameController& gc = page.AddChild<GameController>(s);
  page.gameController = &gc;
  gc.tileSpriteStore = &page.tileSpriteStore;
  gc.dataController = &data;
  gc.savedGames = &data;
  gc.cameraTransform = &context.camera;
  page.flow = std::make_unique<GamePageFlow>(gc, &data, s);
  gc.flow = page.flow.get();
  // The HUD is built from the page, so the controllers and the flow must be in place by now; the
  // flow gets its pointer back to the HUD afterwards.
  page.hud = &AddGamePageHud(context, page);
  page.flow->hud = page.hud;

  context.camera.orthographicSize = 13;
  context.camera.SetWorldPosition(GameController::defaultPosition);
  page.tileSpriteStore.smallFaces.camera = &context.camera;
  gc.tileTemplate.smallFaces = &page.tileSpriteStore.smallFaces;
  gc.CreateLayers();

  // After the canvas: a tap on a widget never reaches the board.
  page.picker = std::make_unique<BoardPicker>(gc, context.camera);
  page.pickerWorld = &context.world;
  context.world.AddInputHandler(page.picker.get());
  return page;
}

void AddBoardAutomation(GameContext& context, GamePage& page) {
  if (!context.automation) return;
  Camera* camera = &context.camera;
  Canvas* canvas = &context.canvas;
  const Images* images = context.services.images;
  // The writer is called later, so it captures the camera, canvas and images rather than the
  // context it was given. The page is held by reference and must still exist whenever a dump is
  // written.
  context.automation->AddDumpWriter("board", [&page, camera, canvas, images](JsonWriter& out) {
    DumpBoard(out, *page.gameController, *camera, canvas->Space(), images);
  });
}

void BuildGameContent(GameContext& context) {
  AddGameBackground(context);
  GamePage& page = BuildGamePage(context);
  if (!context.levelCategory.empty()) StartLevel(page, context.levelCategory, context.levelNumber);
  AddBoardAutomation(context, page);
}

}  // namespace tw
