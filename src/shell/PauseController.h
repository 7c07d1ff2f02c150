#pragma once
// The pause panel over the game board: continue, restart, new game, main menu and the daily challenge. Each
// button reports to the game page through its PauseDelegate; leaving the page is the game page's work.
#include <string>

#include "platform/ui/Panel.h"

namespace tw {

class Button;
class Images;
class Label;
class PauseDelegate;
struct PageTexts;

class PauseController : public Panel {
 public:
  struct Art {
    ImageId box = 0;     // the panel (nine-sliced)
    ImageId button = 0;  // the main button (nine-sliced)
    ImageId other = 0;   // the other buttons
  };
  PauseController(Art art, Images* images, std::string name = "PausePanel");

  PauseDelegate* callback = nullptr;
  Label* title = nullptr;
  Button* continueButton = nullptr;
  Button* restartButton = nullptr;
  Button* newGameButton = nullptr;
  Button* mainMenuButton = nullptr;
  Button* dailyButton = nullptr;
  Button* closeButton = nullptr;  // the red X in the corner: goes on like Continue

  // Writes the captions from the text store.
  void ApplyTexts(const PageTexts& texts);

  void CloseAction();
  void RestartGameAction();
  void NewGameAction();
  void MainMenuAction();
  void DailyChallengeAction();

 private:
  Button& AddRow(const std::string& name, const std::string& text, ImageId image, int row);
  Widget* box_ = nullptr;
};

}  // namespace tw
