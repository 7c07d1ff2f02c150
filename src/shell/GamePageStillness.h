#pragma once
// The decorations behind the board stand still while the game page is shown and its clock is held (the pause
// panel, a booster or store panel over the board, the level's end): a paused game costs nothing.
#include "board/PauseHolds.h"
#include "shell/Background.h"
#include "shell/GamePageNavController.h"

namespace tw {

class GamePageStillness : public StillnessSource {
 public:
  GamePageStillness(const GamePageNavController& nav, const PauseHolds& holds) : nav_(nav), holds_(holds) {}
  bool KeepsStill() const override { return holds_.IsHeld() && nav_.GetActivePage() == "GamePage"; }

 private:
  const GamePageNavController& nav_;
  const PauseHolds& holds_;
};

}  // namespace tw
