#include "shell/GamePageFlow.h"

#include <limits>

#include "board/GameController.h"
#include "daily/CalendarController.h"
#include "daily/DailyChallengesController.h"
#include "platform/AnalyticsSink.h"
#include "platform/PlayerSettings.h"
#include "platform/Preferences.h"
#include "platform/StoredInt.h"
#include "progress/DataController.h"
#include "look/PageTexts.h"
#include "shell/GameBackground.h"
#include "shell/GamePageHud.h"
#include "shell/GamePageNavController.h"
#include "shell/LoadingScreen.h"
#include "shell/SettingsController.h"

namespace tw {
namespace {

// Counters that only ever go up by one stop short of the top of their range instead of wrapping round.
constexpr int kCountCap = std::numeric_limits<int>::max() - 1;

std::string DateKey(int day, int month, int year) {
  return std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year);
}

}  // namespace

GamePageFlow::GamePageFlow(GameController& gc, DataController* data, Services services)
    : gc_(gc), data_(data), services_(services) {}

// ------------------------------------------------------------------------------------------- the board's calls

std::optional<SavedLevel> GamePageFlow::LevelInPlaceOfSelection() const {
  if (!daily || !daily->isFromDailyChallenge) return std::nullopt;
  SavedLevel level{daily->categoryName, daily->levelIndex, true, ""};
  if (daily->selectedDate != 0) level.dailyDate = DateKey(daily->selectedDate, daily->selectedMonth, daily->selectedYear);
  return level;
}

void GamePageFlow::LoadStarted() {
  if (hud && hud->loadingPanel) hud->loadingPanel->Enable(true);
}

void GamePageFlow::BoardDealt() {
  // Continuing is spent by this one level start, whether or not the file fits the level.
  if (!nav || !nav->isFromContinue) return;
  nav->isFromContinue = false;
  gc_.LoadRecentData();
}

void GamePageFlow::LoadFinished() {
  if (hud && hud->loadingPanel) hud->loadingPanel->Enable(false);
  PageStartExtras();
}

void GamePageFlow::LevelCannotBeDealt() {
  // Back to the level page with a short message; a daily challenge is left as the pause panel leaves it.
  if (hud && hud->loadingPanel) hud->loadingPanel->Enable(false);
  if (IsDailyChallenge()) LeaveDailyChallenge();
  GoToPage("LevelsPage");
  if (tell && texts) tell(texts->levelBrokenText);
}

void GamePageFlow::Act(PageAction action) {
  switch (action) {
    case PageAction::Pause: Pause(); break;
    case PageAction::Continue: Continue(); break;
    case PageAction::Restart: Restart(); break;
    case PageAction::NewGame: LeaveLevel("pause_newgame", "CategoriesPage", false); break;
    case PageAction::MainMenu: LeaveLevel("pause_mainmenu", "MenuPage", false); break;
    case PageAction::DailyChallenge: LeaveLevel("pause_dailychallenge", "MenuPage", true); break;
    case PageAction::CelebrationOver: CelebrationOver(); break;
    case PageAction::RewardRestart:
      PlayEffect("button");
      if (hud) hud->ClosePanel(PagePanel::Reward);
      Restart();
      break;
    case PageAction::RewardNext: RewardNext(); break;
    case PageAction::NothingToPlay: NothingToPlay(); break;
  }
}

void GamePageFlow::Report(const std::string& event, const std::string& paramName, int value) {
  if (analytics) analytics->Report(event, paramName, value);
}

// ------------------------------------------------------------------------------------------------- pausing

void GamePageFlow::PlayEffect(const std::string& effect) const {
  if (hud) hud->PlayEffect(effect);
}

void GamePageFlow::Pause() {
  Report("pause", "", 0);
  PlayEffect("button");
  if (hud) {
    hud->StopSound("game_background");
    hud->StopOneShots();
    // The panel holds the timer while it is open.
    hud->OpenPanel(PagePanel::Pause);
  }
}

void GamePageFlow::Continue() {
  Report("pause_continue", "", 0);
  PlayEffect("button");
  // Looping, as every other start of the level's music: played once, the level would fall silent when the
  // track ends.
  if (hud) hud->PlayMusic("game_background", true);
}

void GamePageFlow::Restart() {
  if (hud) {
    hud->ClosePanel(PagePanel::Shuffle);
    hud->StopOneShots();
    if (hud->MusicPlaying()) hud->StopSound("game_background");
    if (!(services_.settings && services_.settings->isSettings)) hud->PlayMusic("game_background", true);
    hud->ClosePanel(PagePanel::Pause);
    hud->HideRemovedPair();
  }
  gc_.StartLevelOver();
}

void GamePageFlow::LeaveLevel(const std::string& event, const char* page, bool openDaily) {
  Report(event, "", 0);
  PlayEffect("button");
  // Taken before daily mode is left, so that a daily challenge is saved as one.
  std::optional<SavedData> saved;
  if (gc_.CanSave()) saved = gc_.CurrentSavedData();
  if (IsDailyChallenge() && daily->calendarController) {
    daily->calendarController->ResetCalender();
    daily->calendarController->CheckNewChallengeAction();
  }
  LeaveDailyChallenge();
  if (hud) hud->ClosePanel(PagePanel::Pause);
  if (saved && data_) data_->WriteGame(*saved);
  if (openDaily) OpenDaily();
  GoToPage(page);
}

// A level with no tile is no game: the loading screen goes and the player is back where the level was chosen
// (the level page, or the menu for a daily challenge, which leaves daily mode).
void GamePageFlow::NothingToPlay() {
  if (hud && hud->loadingPanel) hud->loadingPanel->Enable(false);
  const bool wasDaily = IsDailyChallenge();
  LeaveDailyChallenge();
  GoToPage(wasDaily ? "MenuPage" : "LevelsPage");
}

// ----------------------------------------------------------------------------------------------- level's end

void GamePageFlow::CelebrationOver() {
  // Only a cleared board moves on to the reward: the celebration also closes when a new level's load has
  // already emptied the board.
  if (!gc_.LevelCleared()) return;
  if (hud) {
    hud->StopSound("game_background");
    hud->PlayEffect("level_complete");
    hud->SetShuffleHighlight(false);
  }
  gc_.LogLoadEvent("level_complete");
  if (hud) hud->ClosePanel(PagePanel::GameCompleted);
  if (IsDailyChallenge() && daily->calendarController) daily->calendarController->CheckNewChallengeAction();
  // The page fills the reward with the clock and the star score as it opens it.
  if (hud) hud->OpenPanel(PagePanel::Reward);
}

void GamePageFlow::RewardNext() {
  PlayEffect("button");
  if (hud) {
    hud->ClosePanel(PagePanel::Reward);
    hud->StopOneShots();
  }
  if (IsDailyChallenge()) {
    RewardNextDaily();
    return;
  }
  const int levels = data_ ? static_cast<int>(data_->LoadLevelData().size()) : 0;
  if (gc_.levelIndex >= levels) {
    GoToPage("CategoriesPage");
    return;
  }
  gc_.levelIndex += 1;
  if (data_) data_->SaveLevelData(gc_.levelIndex);
  if (hud) hud->PlayMusic("game_background", true);
  gc_.LoadLevel();
  if (Preferences* prefs = services_.prefs)
    prefs->SetInt("ratingIndex", ReadIntInRange(*prefs, "ratingIndex", 0, kCountCap) + 1);
}

void GamePageFlow::RewardNextDaily() {
  Preferences* prefs = services_.prefs;
  const int day = daily->selectedDate, month = daily->selectedMonth, year = daily->selectedYear;
  const bool dated = day != 0;
  if (dated && prefs) prefs->SetInt("Save date:" + DateKey(day, month, year), 1);
  LeaveDailyChallenge();
  if (dated && prefs) {
    const std::string monthKey = "Save days:" + std::to_string(month) + "/" + std::to_string(year);
    prefs->SetInt(monthKey, ReadIntInRange(*prefs, monthKey, 0, kCountCap) + 1);
    prefs->Save();
  }
  if (daily->calendarController) daily->calendarController->ResetCalender();
  GoToPage("MenuPage");
  OpenDaily();
}

// -------------------------------------------------------------------------------------------- level start

void GamePageFlow::PageStartExtras() {
  Preferences* prefs = services_.prefs;
  if (!prefs) return;
  // The level start passes the stored "BG" as it is: an edited or removed name shows the default.
  auto selectBackground = [this](const std::string& bg) {
    if (settings) settings->BGSelect(IsKnownBackground(bg) ? bg : SettingsController::kDefaultBackground);
  };
  if (prefs->GetInt("OnStartPlay", 0) == 0) {
    prefs->SetInt("OnStartPlay", 1);
    selectBackground("Background_20");
  }
  selectBackground(prefs->GetString("BG", ""));
  // The prompt is offered once, after the player has gone on to a next level four times.
  if (prefs->GetInt("ratingIndex", 0) > 3 && prefs->GetInt("HadRate", 0) == 0 && nav) {
    nav->EnableRatiingPanel();
    prefs->SetInt("HadRate", 1);
  }
}

// ------------------------------------------------------------------------------------------- the daily mode

bool GamePageFlow::IsDailyChallenge() const { return daily && daily->isFromDailyChallenge; }

void GamePageFlow::ResumeDailyChallenge(const SavedLevel& saved) {
  if (daily) daily->Resume(saved.levelIndex, saved.categoryName, saved.dailyDate);
}

void GamePageFlow::LeaveDailyChallenge() const {
  if (daily) daily->isFromDailyChallenge = false;
}

// ---------------------------------------------------------------------------------------------- the pages

void GamePageFlow::GoToPage(const std::string& page) const {
  if (nav) nav->GoToPageAction(page);
}

void GamePageFlow::OpenDaily() const {
  if (nav) nav->EnableDaily();
}

}  // namespace tw
