#pragma once
// Assembles the game's content in a world: the game page with its board controller, the catalog and
// selection, the face store, the board camera and tap picking; starts a level asked for on the command line
// and adds the board's automation commands.
#include <memory>

#include "board/BoardPicker.h"
#include "board/TileSpriteStore.h"
#include "platform/SceneObject.h"

namespace tw {

class DataController;
class GameController;
class World;
struct GameContext;

// The game page: owns the face store and the board's tap picker, holds the data and game controllers.
class GamePage : public SceneObject {
 public:
  explicit GamePage(std::string name = "GamePage") : SceneObject(std::move(name)) {}
  ~GamePage() override;

  TileSpriteStore tileSpriteStore;
  DataController* dataController = nullptr;
  GameController* gameController = nullptr;
  std::unique_ptr<BoardPicker> picker;
  World* pickerWorld = nullptr;
};

// Builds the content under the world's root; the game page is the root's child "GamePage".
void BuildGameContent(GameContext& context);

// Selects a level in memory (as the tutorial does, without storing it) and starts it. Returns false, with
// one log line, when the category name is not a safe name or the number is not positive.
bool StartLevel(GamePage& page, const std::string& category, int number);

}  // namespace tw
