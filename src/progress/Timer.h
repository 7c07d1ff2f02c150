#pragma once
// The level timer: a clock counting the playing time up in minutes and seconds, and three star bars that
// drain one after the other; each bar that runs empty puts out its star. The stars still lit when the
// board is cleared are the level's star score. Every panel that interrupts play pauses it.
#include <string>
#include <vector>

#include "board/LevelTimer.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"

namespace tw {

class Label;
class Slider;
class TimerStar;

// Told when the clock has reached its cap (every frame while it holds).
class TimerDelegate {
 public:
  virtual ~TimerDelegate() = default;
  virtual void TimeOver() = 0;
};

class Timer : public SceneObject, public LevelTimer {
 public:
  explicit Timer(std::string name = "Timer");
  ~Timer() override;

  Label* timerText = nullptr;
  std::vector<Slider*> fillAmounts;  // the star bars; bar i belongs to star i
  TimerDelegate* callback = nullptr;
  float startTime = 0;               // the game clock when the timer was last set
  float time = 0;                    // playing time in seconds
  int seconds = 0;
  int minutes = 0;
  std::string minutesText;
  std::string secondsText;
  bool isStop = false;               // the clock reached its cap and no longer counts
  bool isPause = false;
  Sequence sequence;                 // the bars draining
  std::vector<TimerStar*> stars;     // index 0 to 2
  int timerStar = 0;                 // the star score, 0 to 3
  float stars_duration = 10;         // the star duration in seconds; also the clock cap in minutes

  // Restarts the timer for a level: fills are those of bars 0, 1 and 2.
  void SetTimer(float in_stars_duration, float currenttime, float fill1, float fill2, float fill3) override;
  // Caps the clock, kills the draining without completing it and fills every bar.
  void StopTimer();
  void ResetStars();
  // Holds clock and bars and takes the star score from the lit stars.
  void Pause() override;
  void Resume() override;

  // The clock text for a playing time: "MM:SS", minutes widening past 99.
  static std::string ClockText(float seconds);
  // The current value of bar i (0 when there is no such bar).
  float FillAmount(int i) const;

  void Update(float dt) override;
  // The clock's next whole second; the bars tell their own steps. Once capped, the frame that tells the
  // delegate comes at once.
  double SecondsToNextChange() const override;

 private:
  void SetFill(int i, float value);
  bool overTold_ = false;  // the delegate has heard of the cap since the timer was last set
};

}  // namespace tw
