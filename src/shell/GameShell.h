#pragma once
// The game around the board: the splash, the page navigation with every page in order (menu, categories,
// levels, game board, how-to-play), the overlays over them, the desktop back key and the automation's
// `page` section. StartGame puts it in a world; the game page itself is built by BuildGameContent.
#include <memory>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "look/PageTexts.h"
#include "shell/GameContext.h"

namespace tw {

class NoticeToast;
class ApplicationController;
class Canvas;
class CategoriesCoinsUnlock;
class CategoriesController;
class CoinLabel;
class GamePage;
class GamePageNavController;
class GamePageStillness;
class HowToPlayController;
class LanguageManager;
class LevelsControlller;
class LoadingScreen;
class MenuController;
class Panel;
class PauseController;
class SplashController;
class Widget;
struct GameContext;
struct ShellLinks;

class GameShell : public SceneObject, private WindowWatcher {
 public:
  explicit GameShell(std::string name = "GameShell");
  ~GameShell() override;

  PageTexts texts;  // the texts of the pages (the language store fills them)
  SplashController* splash = nullptr;  // until the game has loaded
  GamePage* gamePage = nullptr;
  GamePageNavController* nav = nullptr;
  MenuController* menu = nullptr;
  CategoriesController* categories = nullptr;
  LevelsControlller* levels = nullptr;
  HowToPlayController* howToPlay = nullptr;
  CategoriesCoinsUnlock* prices = nullptr;
  ApplicationController* application = nullptr;
  LanguageManager* language = nullptr;
  Canvas* canvas = nullptr;
  CoinLabel* coinLabel = nullptr;  // the coin counter, which follows the wallet
  NoticeToast* notice = nullptr;   // why a tap did nothing the player could see

  // The game has loaded: the splash is gone and a page is shown.
  bool Started() const { return started_; }
  // The desktop back key (Esc, the window's back): closes the topmost open panel, else pauses the game page
  // or goes back a page; nothing on the menu. Returns whether anything happened.
  bool Back();
  // Selects a level in memory and shows the game page on it. A level the catalog does not have changes
  // nothing: false, with what is unknown in problem and in one log line.
  bool PlayLevel(const std::string& category, int number, std::string& problem);

 private:
  friend void StartGame(GameContext& context);
  // Away may mean gone for good (a phone app switched away and closed, a browser tab shut): the game in
  // progress is kept, and the level timer held while the window is away.
  void WindowHiddenChanged(bool hidden) override;
  void BuildPages(GameContext& context);
  void Loaded(GameContext& context);
  std::unique_ptr<GameContext> context_;
  WindowHooks* window_ = nullptr;  // watched while the shell lives
  std::unique_ptr<ShellLinks> links_;  // what the lower layers reach the shell with
  std::unique_ptr<GamePageStillness> stillness_;  // holds the background while the game page is held
  bool started_ = false;
  int backShortcut_ = 0;
  std::weak_ptr<int> canvasLife_;
};

// Puts the splash on screen and queues the loading of the whole game behind it; the menu (or, with a level
// asked for on the command line, that level) follows when the loading is done.
void StartGame(GameContext& context);

}  // namespace tw
