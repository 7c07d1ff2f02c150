#pragma once
// The one way the game controller reaches the flow around its board: what happens before, after and between
// levels (the loading screen, continuing a saved game, the level's end, the page's buttons, analytics) belongs
// to the flow, which the game page above the board implements. Every operation must be implemented: a flow
// that forgets one does not compile.
#include <optional>
#include <string>

#include "board/SavedGameData.h"

namespace tw {

// The page's buttons and panels that lead on from the board: the pause panel's, the celebration's end and the
// reward panel's.
enum class PageAction {
  Pause,           // the pause button
  Continue,        // the pause panel closed to play on
  Restart,         // a restart from any panel
  NewGame,         // the pause panel: back to the categories
  MainMenu,        // the pause panel: back to the menu
  DailyChallenge,  // the pause panel: the daily challenge panel over the menu
  CelebrationOver, // the completion panel's display ended
  RewardRestart,   // the reward panel's restart
  RewardNext,      // the reward panel's next
  NothingToPlay,   // a level load found no tile to put on the board (its layout missing, say)
};

class LevelFlow {
 public:
  virtual ~LevelFlow() = default;

  // The level to play in place of the stored selection (a daily challenge, with its day), or nothing.
  virtual std::optional<SavedLevel> LevelInPlaceOfSelection() const = 0;
  // A level load begins (the board is about to be rebuilt); the fresh board is dealt; the load is over and the
  // layers start to slide in.
  virtual void LoadStarted() = 0;
  virtual void BoardDealt() = 0;
  virtual void LoadFinished() = 0;
  // The level's faces cannot be dealt: the load stopped with the board empty and nothing stored changed.
  virtual void LevelCannotBeDealt() = 0;
  // A button or panel of the page that leads on.
  virtual void Act(PageAction action) = 0;
  // An analytics event with one parameter named paramName valued value, or with none when paramName is empty.
  virtual void Report(const std::string& event, const std::string& paramName, int value) = 0;
};

}  // namespace tw
