#pragma once
// The main menu page: the game's title over a fan of tiles, and the buttons to continue the saved game,
// start a new one (the very first one through the tutorial), open the daily challenge and see more games.
#include <functional>
#include <string>

#include "platform/Services.h"
#include "platform/ui/Widget.h"

namespace tw {

class Button;
class GamePageNavController;
class Label;
class ParticleEffect;
struct PageTexts;

class MenuController : public Widget {
 public:
  MenuController(GamePageNavController& nav, Services services, std::string name = "MenuPage");
  ~MenuController() override;

  // The menu that started first.
  static MenuController* instance;

  ParticleEffect* particleObject = nullptr;
  Button* continueButton = nullptr;
  Button* newGameButton = nullptr;
  Button* dailyButton = nullptr;
  Button* moreGamesButton = nullptr;
  Button* languageButton = nullptr;  // top corner: the language panel
  Button* settingsButton = nullptr;  // top left, beside the coin counter: the settings panel

  // Whether a game in progress can be continued (the selection and the saved game file both exist).
  std::function<bool()> savedGameExists;
  // Before the game page opens to continue: makes the saved game's level the one the page loads.
  std::function<void()> selectSavedLevel;
  // A web page asked for could not be opened: the player is told.
  std::function<void()> linkFailed;

  Label* title = nullptr;
  Label* tagline = nullptr;

  // Writes the captions from the text store.
  void ApplyTexts(const PageTexts& texts);

  void ContinueGame();
  void NewGame();
  void DailyChallenngeAction();
  void MoreGames();

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool SavedGame() const;
  void PlayClick() const;
  Button& MenuButton(const std::string& name, const std::string& text, const std::string& image, float y);
  ImageId Img(const std::string& path) const;
  void LayOutButtons();

  GamePageNavController& nav_;
  Services services_;
  Widget* buttons_ = nullptr;
};

}  // namespace tw
