// The game page's own flow: pausing, continuing, restarting, leaving the page through the pause panel, the
// level's end (celebration, reward, next level) and the extras of a level start.
#include <limits>

#include "board/GameController.h"
#include "board/GamePageView.h"
#include "platform/Preferences.h"
#include "platform/StoredInt.h"

namespace tw {
namespace {

// Counters that only ever go up by one stop short of the top of their range instead of wrapping round.
constexpr int kCountCap = std::numeric_limits<int>::max() - 1;

std::string DateKey(int day, int month, int year) {
  return std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year);
}

}  // namespace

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
  // Looping, as every other start of the level's music: played once, the level would fall silent when the
  // track ends.
  if (view) view->PlayMusic("game_background", true);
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
  // The level starts over: continuing it later would bring back the board it leaves.
  ForgetSavedGame();
  LoadLevel();
}

void GameController::OnNewGameButtonClickAction() { LeaveLevel("pause_newgame", "CategoriesPage", false); }

void GameController::OnMainMenuButtonClickAction() { LeaveLevel("pause_mainmenu", "MenuPage", false); }

void GameController::OnDailyChallengeClickAction() { LeaveLevel("pause_dailychallenge", "MenuPage", true); }

void GameController::LeaveLevel(const std::string& event, const char* page, bool openDaily) {
  Report(event);
  PlayEffect("button");
  // Taken before daily mode is left, so that a daily challenge is saved as one.
  std::optional<SavedData> saved;
  if (CanSave()) saved = CurrentSavedData();
  if (IsDailyChallenge()) {
    if (seams.resetCalendar) seams.resetCalendar();
    if (seams.checkNewChallenge) seams.checkNewChallenge();
  }
  if (seams.leaveDailyChallenge) seams.leaveDailyChallenge();
  ClosePanel(PagePanel::Pause);
  if (saved && seams.saveCurrentData) seams.saveCurrentData(*saved);
  if (openDaily && seams.openDaily) seams.openDaily();
  if (seams.goToPage) seams.goToPage(page);
}

// ------------------------------------------------------------------------------------------ level's end

void GameController::GameCompletionAction() {
  // Only a cleared board moves on to the reward: the celebration also closes when a new level's load has
  // already emptied the board.
  if (!LevelCleared()) return;
  if (view) {
    view->StopSound("game_background");
    view->PlayEffect("level_complete");
    view->SetShuffleHighlight(false);
  }
  LogLoadEvent("level_complete");
  ClosePanel(PagePanel::GameCompleted);
  if (IsDailyChallenge() && seams.checkNewChallenge) seams.checkNewChallenge();
  // The page fills the reward with the clock and the star score as it opens it.
  OpenPanel(PagePanel::Reward);
  if (seams.applyTexts) seams.applyTexts();
}

bool GameController::LevelCleared() const {
  return !allselectedTiles.empty() && Occupancy().Count() == 0 && !IsLoading();
}

void GameController::RewardRestartButtonOnClickAction() {
  PlayEffect("button");
  ClosePanel(PagePanel::Reward);
  RestartGameAction();
}

void GameController::RewardNextButtonOnClickAction() {
  PlayEffect("button");
  ClosePanel(PagePanel::Reward);
  if (view) view->StopOneShots();
  Preferences* prefs = services.prefs;
  if (IsDailyChallenge()) {
    int day = 0, month = 0, year = 0;
    const bool dated = seams.challengeDate && seams.challengeDate(day, month, year);
    if (dated && prefs) prefs->SetInt("Save date:" + DateKey(day, month, year), 1);
    if (seams.leaveDailyChallenge) seams.leaveDailyChallenge();
    if (dated && prefs) {
      const std::string monthKey = "Save days:" + std::to_string(month) + "/" + std::to_string(year);
      prefs->SetInt(monthKey, ReadIntInRange(*prefs, monthKey, 0, kCountCap) + 1);
      prefs->Save();
    }
    if (seams.resetCalendar) seams.resetCalendar();
    if (seams.goToPage) seams.goToPage("MenuPage");
    if (seams.openDaily) seams.openDaily();
    return;
  }
  const int levels = seams.levelCount ? seams.levelCount() : 0;
  if (levelIndex >= levels) {
    if (seams.goToPage) seams.goToPage("CategoriesPage");
    return;
  }
  levelIndex += 1;
  if (seams.saveLevel) seams.saveLevel(levelIndex);
  if (view) view->PlayMusic("game_background", true);
  LoadLevel();
  if (prefs) prefs->SetInt("ratingIndex", ReadIntInRange(*prefs, "ratingIndex", 0, kCountCap) + 1);
}

// ------------------------------------------------------------------------------------ level start extras

void GameController::PageStartExtras() {
  Preferences* prefs = services.prefs;
  if (!prefs) return;
  if (prefs->GetInt("OnStartPlay", 0) == 0) {
    prefs->SetInt("OnStartPlay", 1);
    if (seams.selectBackground) seams.selectBackground("Background_20");
  }
  if (seams.selectBackground) seams.selectBackground(prefs->GetString("BG", ""));
  // The prompt is offered once, after the player has gone on to a next level four times.
  if (prefs->GetInt("ratingIndex", 0) > 3 && prefs->GetInt("HadRate", 0) == 0 && seams.openRatingPanel) {
    seams.openRatingPanel();
    prefs->SetInt("HadRate", 1);
  }
}

bool GameController::IsDailyChallenge() const {
  int level = 0;
  std::string category;
  return seams.dailyChallengeLevel && seams.dailyChallengeLevel(level, category);
}

SavedLevel GameController::PlayingLevel() const {
  SavedLevel playing{categoryName, levelIndex, IsDailyChallenge(), ""};
  int day = 0, month = 0, year = 0;
  if (playing.isDaily && seams.challengeDate && seams.challengeDate(day, month, year))
    playing.dailyDate = DateKey(day, month, year);
  return playing;
}

}  // namespace tw
