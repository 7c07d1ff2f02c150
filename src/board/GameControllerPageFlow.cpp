// The game page's own flow: pausing, continuing, restarting and leaving the page through the pause panel.
#include "board/GameController.h"
#include "board/GamePageView.h"

namespace tw {

void GameController::PauseButtonAction() {
  Report("pause");
  PlayEffect("button");
  if (view) {
    view->StopSound("game_background");
    view->StopOneShots();
  }
  // The panel holds the timer while it is open.
  OpenPanel(PagePanel::Pause);
}

void GameController::OnContinueButtonClickAction() {
  Report("pause_continue");
  PlayEffect("button");
  if (view) view->PlayMusic("game_background", false);
}

void GameController::OnRestartButtonClickAction() {
  Report("pause_restart");
  PlayEffect("button");
  RestartGameAction();
}

void GameController::RestartGameAction() {
  if (view) {
    view->ClosePanel(PagePanel::Shuffle);
    view->StopOneShots();
    if (view->MusicPlaying()) view->StopSound("game_background");
    if (!SettingsOpen()) view->PlayMusic("game_background", true);
  }
  allselectedTiles.clear();
  if (view) {
    view->ClosePanel(PagePanel::Pause);
    view->HideRemovedPair();
  }
  LogLoadEvent("restart_level");
  LoadLevel();
}

void GameController::OnNewGameButtonClickAction() {
  Report("pause_newgame");
  PlayEffect("button");
  if (view) view->ClosePanel(PagePanel::Pause);
  if (seams.saveGameInProgress) seams.saveGameInProgress();
  if (seams.goToPage) seams.goToPage("CategoriesPage");
}

void GameController::OnMainMenuButtonClickAction() {
  Report("pause_mainmenu");
  PlayEffect("button");
  if (view) view->ClosePanel(PagePanel::Pause);
  if (seams.saveGameInProgress) seams.saveGameInProgress();
  if (seams.goToPage) seams.goToPage("MenuPage");
}

void GameController::OnDailyChallengeClickAction() {
  Report("pause_dailychallenge");
  PlayEffect("button");
  if (view) view->ClosePanel(PagePanel::Pause);
  if (seams.saveGameInProgress) seams.saveGameInProgress();
  if (seams.openDaily) seams.openDaily();
  if (seams.goToPage) seams.goToPage("MenuPage");
}

}  // namespace tw
