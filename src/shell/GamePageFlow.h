#pragma once
// The game page's flow around the board: the loading screen over a level load, continuing a saved game, the
// pause panel's ways on and off the page, the level's end (celebration, reward, next level or restart), the
// daily challenge's branches, the rating prompt and the background at a level start, and the page's music
// rules. The board (GameController) keeps the board's state, rules and aids and tells the flow through
// LevelFlow; the flow reaches the pages around it through the pointers the shell fills in (each may stay
// empty: the game page on its own, in tests and benchmarks, has no navigation, no daily challenge and no
// settings).
#include <functional>
#include <optional>
#include <string>

#include "board/LevelEndDelegates.h"
#include "board/LevelFlow.h"
#include "platform/Services.h"

namespace tw {

struct PageTexts;
class AnalyticsSink;
class DailyChallengesController;
class DataController;
class GameController;
class GamePageHud;
class GamePageNavController;
class SettingsController;

// It is also the owner of the two panels at the level's end, so the news of a cleared level goes from the
// board to the flow and on to the reward without passing through the board again.
class GamePageFlow : public LevelFlow, public GameCompletedDeleagate, public RewardDelegate {
 public:
  GamePageFlow(GameController& gc, DataController* data, Services services);

  // The page's widgets (also the board's view); set once the page is built.
  GamePageHud* hud = nullptr;
  // Filled in by the shell as it wires the pages around the game page.
  GamePageNavController* nav = nullptr;
  DailyChallengesController* daily = nullptr;
  SettingsController* settings = nullptr;
  AnalyticsSink* analytics = nullptr;
  // Says why a tap did nothing the player could see (a level that cannot be played).
  std::function<void(const std::string& text)> tell;
  const PageTexts* texts = nullptr;

  // ---- LevelFlow ----
  std::optional<SavedLevel> LevelInPlaceOfSelection() const override;
  void LoadStarted() override;
  void BoardDealt() override;
  void LoadFinished() override;
  void LevelCannotBeDealt() override;
  void Act(PageAction action) override;
  void Report(const std::string& event, const std::string& paramName, int value) override;

  // ---- the celebration's end and the reward panel's buttons ----
  void GameCompletionAction() override { Act(PageAction::CelebrationOver); }
  void RewardRestartButtonOnClickAction() override { Act(PageAction::RewardRestart); }
  void RewardNextButtonOnClickAction() override { Act(PageAction::RewardNext); }

  // Whether the level on the board is the daily challenge.
  bool IsDailyChallenge() const;
  // The menu's continue button chose a daily challenge's save: daily mode again, on the day the save names.
  void ResumeDailyChallenge(const SavedLevel& saved);
  // After the loading screen is hidden: the first play's background, the chosen one, the rating prompt.
  void PageStartExtras();

 private:
  void PlayEffect(const std::string& effect) const;
  void Pause();
  void Continue();
  void Restart();
  void LeaveLevel(const std::string& event, const char* page, bool openDaily);
  void NothingToPlay();
  void CelebrationOver();
  void RewardNext();
  void RewardNextDaily();
  void GoToPage(const std::string& page) const;
  void OpenDaily() const;
  void LeaveDailyChallenge() const;

  GameController& gc_;
  DataController* data_;
  Services services_;
};

}  // namespace tw
