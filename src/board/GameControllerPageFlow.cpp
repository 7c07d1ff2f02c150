// The page's buttons and panels that lead on from the board go to the flow around the board; the board's own
// part of a restart stays here.
#include "board/GameController.h"
#include "board/LevelFlow.h"

namespace tw {

void GameController::Act(PageAction action) {
  if (flow) flow->Act(action);
}

void GameController::PauseButtonAction() { Act(PageAction::Pause); }

void GameController::OnContinueButtonClickAction() { Act(PageAction::Continue); }

void GameController::OnRestartButtonClickAction() {
  Report("pause_restart");
  PlayEffect("button");
  RestartGameAction();
}

void GameController::RestartGameAction() {
  if (flow) flow->Act(PageAction::Restart);
  else StartLevelOver();
}

void GameController::StartLevelOver() {
  allselectedTiles.clear();
  LogLoadEvent("restart_level");
  // The level starts over: continuing it later would bring back the board it leaves.
  ForgetSavedGame();
  LoadLevel();
}

void GameController::OnNewGameButtonClickAction() { Act(PageAction::NewGame); }

void GameController::OnMainMenuButtonClickAction() { Act(PageAction::MainMenu); }

void GameController::OnDailyChallengeClickAction() { Act(PageAction::DailyChallenge); }

void GameController::GameCompletionAction() { Act(PageAction::CelebrationOver); }

void GameController::RewardRestartButtonOnClickAction() { Act(PageAction::RewardRestart); }

void GameController::RewardNextButtonOnClickAction() { Act(PageAction::RewardNext); }

bool GameController::LevelCleared() const {
  return !allselectedTiles.empty() && Occupancy().Count() == 0 && !IsLoading();
}

SavedLevel GameController::PlayingLevel() const {
  SavedLevel playing{categoryName, levelIndex, false, ""};
  if (const std::optional<SavedLevel> picked = flow ? flow->LevelInPlaceOfSelection() : std::nullopt) {
    playing.isDaily = picked->isDaily;
    playing.dailyDate = picked->dailyDate;
  }
  return playing;
}

}  // namespace tw
