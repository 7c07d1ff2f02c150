#pragma once
// What the board asks of the level timer: a restart for a level, and holding it while play is interrupted.
// The timer itself belongs with the star records above the board.
namespace tw {

class LevelTimer {
 public:
  virtual ~LevelTimer() = default;
  // Restarts the clock for a level: fills are those of the star bars 0, 1 and 2.
  virtual void SetTimer(float duration, float currentTime, float fill0, float fill1, float fill2) = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
};

}  // namespace tw
