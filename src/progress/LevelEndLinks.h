#pragma once
// What the celebration and the reward panel ask of the game page that holds them: its music, whether the
// level was the daily challenge, analytics, and what to do when the reward goes without one of its buttons.
// The game page implements it (shell/GamePageHud); every operation is pure, so a page that forgets one does
// not build.
#include <string>

namespace tw {

class LevelEndLinks {
 public:
  virtual void PlayMusic(const std::string& name, bool loop) = 0;
  virtual void StopSound(const std::string& name) = 0;
  virtual bool IsDailyChallenge() const = 0;
  virtual void Report(const std::string& event) = 0;  // an analytics event without parameters
  // The reward panel was hidden by something other than its own buttons (the back key, a new level, the page
  // going): the page decides whether the player is left on a finished board.
  virtual void RewardClosedWithoutButton() = 0;

 protected:
  ~LevelEndLinks() = default;
};

}  // namespace tw
