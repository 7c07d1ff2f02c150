#pragma once
// Assembles the game's content in a world: the game page with its board controller, the catalog and
// selection, the face store, the board camera and tap picking; starts a level asked for on the command line
// and adds the board's automation commands.
#include <memory>

#include "board/BoardPicker.h"
#include "board/TileSpriteStore.h"
#include "platform/SceneObject.h"
#include "shell/GamePageFlow.h"

namespace tw {

class DataController;
class GameController;
class GamePageHud;
class World;
struct GameContext;

// The game page's board side: owns the face store and the board's tap picker, holds the data and game
// controllers and the page's widgets (the HUD on the canvas).
class GamePage : public SceneObject {
 public:
  explicit GamePage(std::string name = "GamePage") : SceneObject(std::move(name)) {}
  ~GamePage() override;

  TileSpriteStore tileSpriteStore;
  DataController* dataController = nullptr;
  GameController* gameController = nullptr;
  GamePageHud* hud = nullptr;
  // What happens around the board: the board's flow.
  std::unique_ptr<GamePageFlow> flow;
  std::unique_ptr<BoardPicker> picker;
  World* pickerWorld = nullptr;
};

// Builds the game page in the context's world: the root's child "GamePage" with its catalog, face store and
// board pool, the page's widgets on the canvas (as the controller's view), the camera at its start and the
// tap picker after the canvas. Starts no level. The game and the play tests build the page with it.
GamePage& BuildGamePage(GameContext& context);

// The automation's `board` section for the page (nothing without automation).
void AddBoardAutomation(GameContext& context, GamePage& page);

// The game page on its own, without the pages around it (tests and benchmarks): the background, the page,
// the level asked for in the context, and the `board` section. The game itself starts with StartGame.
void BuildGameContent(GameContext& context);

// Selects a level in memory (as the tutorial does, without storing it) and starts it. Returns false, with
// one log line, when the category name is not a safe name or the number is not positive.
bool StartLevel(GamePage& page, const std::string& category, int number);

}  // namespace tw
