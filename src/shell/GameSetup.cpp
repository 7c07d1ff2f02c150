#include "shell/GameSetup.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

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
  if (pickerWorld && picker) pickerWorld->RemoveInputHandler(picker.get());
}

bool StartLevel(GamePage& page, const std::string& category, int number) {
  if (!IsSafeCategoryName(category) || number <= 0) {
    LogLine("GameSetup", "no such level: a category needs a plain name and the level a number from 1");
    return false;
  }
  page.dataController->selectedCategoryName = category;
  page.dataController->selectedLevel = number;
  page.gameController->LoadLevel();
  return true;
}

void BuildGameContent(GameContext& context) {
  const Services s = context.services;
  AddGameBackground(context);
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
  gc.cameraTransform = &context.camera;
  gc.InstallPlaySeams();
  AddGamePageHud(context, gc, data);

  context.camera.orthographicSize = 13;
  context.camera.SetWorldPosition(GameController::defaultPosition);
  gc.CreateLayers();

  // After the canvas: a tap on a widget never reaches the board.
  page.picker = std::make_unique<BoardPicker>(gc, context.camera);
  page.pickerWorld = &context.world;
  context.world.AddInputHandler(page.picker.get());

  if (!context.levelCategory.empty()) {
    StartLevel(page, context.levelCategory, context.levelNumber);
  } else if (!context.automate && !context.headless) {
    // A player starting the game lands on the level chosen last, or on the first one.
    if (data.IsThereSavedData()) StartLevel(page, data.selectedCategoryName, data.selectedLevel);
    else StartLevel(page, "Welcome", 1);
  }

  if (context.addCommand) {
    context.addCommand("level", [&page](const nlohmann::json& req) -> nlohmann::json {
      const auto cat = req.find("category");
      const auto num = req.find("number");
      if (cat == req.end() || !cat->is_string()) throw std::invalid_argument("\"category\" must be a string");
      if (num == req.end() || !num->is_number_integer()) throw std::invalid_argument("\"number\" must be an integer");
      const std::string category = cat->get<std::string>();
      const int number = num->get<int>();
      if (!StartLevel(page, category, number)) throw std::invalid_argument("not a level: " + category);
      return {{"category", category}, {"number", number}};
    });
  }
  if (context.addDumpSection) {
    Camera* camera = &context.camera;
    Canvas* canvas = &context.canvas;
    const Images* images = s.images;
    context.addDumpSection("board", [&page, camera, canvas, images] {
      return DumpBoard(*page.gameController, *camera, canvas->Space(), images);
    });
  }
}

}  // namespace tw
