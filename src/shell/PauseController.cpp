/*
 * Builds the pause card with five rows and a corner close button, and turns each tap into a call
 * on the delegate in callback. Continue and the close button share CloseAction, which also hides
 * the panel; the other four actions only report and leave the panel as it is. The callback is
 * tested at each tap, so a panel without one can still be closed.
 */
#include "shell/PauseController.h"

#include "board/PauseDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "look/PageStyle.h"
#include "look/PageTexts.h"

namespace tw {
namespace {

constexpr Vec2 kBoxSize{page_style::kNarrowCardWidth, 1180};
constexpr float kRowHeight = page_style::kPillHeight;
constexpr float kRowGap = 36;
constexpr float kFirstRow = 230;

}  // namespace

PauseController::PauseController(Art art, Images* images, std::string name) : Panel(std::move(name)) {
  Image& box = panelObject->AddChild<Image>("Box").SetNineSlice(art.box, Color{0.2f, 0.16f, 0.3f, 1}, 60, 40);
  box.Place({0.5f, 0.5f}, {0, 0}, kBoxSize);
  // AddRow puts its buttons into box_, so this must be set before the first row is built.
  box_ = &box;
  title = &box.AddChild<Label>("Title", "Paused", 84);
  // The title leaves room for the settings gear on its left and the close button in the corner.
  title->Place({0.5f, 0}, {0, 70}, {kBoxSize.x - 360, 120});
  title->bold = true;
  title->color = page_style::kInk;
  continueButton = &AddRow("Continue", "Continue", art.button, 0);
  restartButton = &AddRow("Restart", "Restart", art.other, 1);
  newGameButton = &AddRow("NewGame", "New game", art.other, 2);
  mainMenuButton = &AddRow("MainMenu", "Main menu", art.other, 3);
  dailyButton = &AddRow("Daily", "Daily challenge", art.other, 4);
  continueButton->onClick = [this] { CloseAction(); };
  restartButton->onClick = [this] { RestartGameAction(); };
  newGameButton->onClick = [this] { NewGameAction(); };
  mainMenuButton->onClick = [this] { MainMenuAction(); };
  dailyButton->onClick = [this] { DailyChallengeAction(); };
  // Closing goes on with the level, as every other panel's close button returns to what lay under it.
  closeButton = &page_style::AddCloseButton(box, images);
  closeButton->playClickSound = false;
  closeButton->onClick = [this] { CloseAction(); };
  ApplyTexts(PageTexts{});
}

// Rows count from 0 and lie one pill height plus 36 apart: row 0 starts 230 below the card's top,
// row 2 two pill heights and 72 further down. The title ends at 190, which leaves 40 above the
// first row.
Button& PauseController::AddRow(const std::string& name, const std::string& text, ImageId image, int row) {
  Button& b = box_->AddChild<Button>(name);
  b.SetNineSlice(image, Color{0.3f, 0.6f, 0.3f, 1}, 40, 30);
  b.Place({0.5f, 0}, {0, kFirstRow + static_cast<float>(row) * (kRowHeight + kRowGap)}, {560, kRowHeight});
  Label& label = b.AddLabel(text, 58);
  label.bold = true;
  // The game page's own delegate plays the click where the flow wants it.
  b.playClickSound = false;
  return b;
}

// Needs all five rows in place, as it reaches each caption through the button's "Text" child.
void PauseController::ApplyTexts(const PageTexts& texts) {
  title->text = texts.pauseTitle;
  continueButton->FindAs<Label>("Text")->text = texts.pauseResumeGameText;
  restartButton->FindAs<Label>("Text")->text = texts.pauseRestartGameText;
  newGameButton->FindAs<Label>("Text")->text = texts.pauseNewGameText;
  mainMenuButton->FindAs<Label>("Text")->text = texts.pauseMainMenuText;
  dailyButton->FindAs<Label>("Text")->text = texts.dailyChallengesText;
}

// The delegate is told while the panel is still active; Hide follows with or without a delegate.
void PauseController::CloseAction() {
  if (callback) callback->OnContinueButtonClickAction();
  Hide();
}

void PauseController::RestartGameAction() {
  if (callback) callback->OnRestartButtonClickAction();
}

void PauseController::NewGameAction() {
  if (callback) callback->OnNewGameButtonClickAction();
}

void PauseController::MainMenuAction() {
  if (callback) callback->OnMainMenuButtonClickAction();
}

void PauseController::DailyChallengeAction() {
  if (callback) callback->OnDailyChallengeClickAction();
}

}  // namespace tw
