#pragma once
// How the two panels at the end of a level report to the game page: the celebration when its display is over,
// and the reward panel's restart and next buttons. The game page's controller implements both.
namespace tw {

class GameCompletedDeleagate {
 public:
  virtual ~GameCompletedDeleagate() = default;
  virtual void GameCompletionAction() = 0;
};

class RewardDelegate {
 public:
  virtual ~RewardDelegate() = default;
  virtual void RewardRestartButtonOnClickAction() = 0;
  virtual void RewardNextButtonOnClickAction() = 0;
};

}  // namespace tw
