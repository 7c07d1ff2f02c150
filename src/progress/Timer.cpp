/*
 * Counts a level's time upward, shows it as minutes and seconds, and drains three star bars one
 * after another. SetTimer begins a run: it resets the state and builds a tween sequence that moves
 * the bars and puts out each star as its bar empties. Update advances the clock separately from
 * that sequence, so Pause and Resume have to halt and restart both.
 */
#include "progress/Timer.h"

#include <cmath>

#include "platform/World.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "progress/TimerStar.h"

namespace tw {
namespace {

// Pads to at least two digits: 7 gives 07, while 100 stays 100.
std::string TwoDigits(int v) { return (v <= 9 ? "0" : "") + std::to_string(v); }

}  // namespace

Timer::Timer(std::string name) : SceneObject(std::move(name)) { WantUpdates(); }

// The drains' completion handlers hold this, so the sequence must not outlive the timer.
Timer::~Timer() { sequence.Kill(); }

// StopTimer comes first, to kill the old sequence, and it sets isStop, so the flags are reset
// after it. The stars are all lit before the loop puts out those with an empty bar.
void Timer::SetTimer(float in_stars_duration, float currenttime, float fill1, float fill2, float fill3) {
  StopTimer();
  stars_duration = in_stars_duration;
  timerStar = 3;
  isStop = false;
  isPause = false;
  ResetStars();
  time = currenttime;
  World* world = GetWorld();
  startTime = world ? static_cast<float>(world->Time()) : 0.0f;
  overTold_ = false;
  sequence = world ? world->Tweens().NewSequence() : Sequence{};
  // The bars report their own whole-pixel steps.
  sequence.SetSelfPaced();
  // Appended one after another, so bar 2 drains first, then bar 1, then bar 0.
  const float fills[3] = {fill1, fill2, fill3};
  // With fills 1, 0.4 and 0, bar 2 and its star are out at once, bar 1 drains from 0.4, then bar 0
  // from 1. Without a world the fills are set but nothing drains.
  for (int i = 2; i >= 0; --i) {
    if (fills[i] > 0) {
      SetFill(i, fills[i]);
      if (world && i < static_cast<int>(fillAmounts.size()) && fillAmounts[i]) {
        Slider* bar = fillAmounts[i];
        TweenHandle drain = world->Tweens().Value([bar] { return bar->Value(); },
                                                  [bar](float v) { bar->SetValue(v, false); }, 0.0f,
                                                  in_stars_duration / 3);
        drain.OnComplete([this, i] {
          if (i < static_cast<int>(stars.size()) && stars[i]) stars[i]->disableStar();
        });
        sequence.Append(drain);
      }
    } else {
      SetFill(i, 0);
      if (i < static_cast<int>(stars.size()) && stars[i]) stars[i]->disableStar();
    }
  }
}

void Timer::StopTimer() {
  isStop = true;
  // Killed before the bars are refilled, so no drain can pull them down again.
  sequence.Kill();
  for (int i = 0; i < static_cast<int>(fillAmounts.size()); ++i) SetFill(i, 1);
}

void Timer::ResetStars() {
  for (TimerStar* star : stars)
    if (star) star->EnableStar();
}

// Recounts timerStar from the stars still lit: one out of three leaves 2, and the result never
// drops below 0.
void Timer::Pause() {
  isPause = true;
  sequence.Pause();
  int out = 0;
  for (const TimerStar* star : stars)
    if (star && !star->isEnabled) ++out;
  timerStar = 3 - out < 0 ? 0 : 3 - out;
}

void Timer::Resume() {
  isPause = false;
  sequence.Play();
}

// Fractions are cut, not rounded, and minutes do not roll over into hours: 125.9 gives 02:05 and
// 3725 gives 62:05.
std::string Timer::ClockText(float t) {
  const int m = static_cast<int>(t) / 60;
  const int s = static_cast<int>(std::fmod(t, 60.0f));
  return TwoDigits(m) + ":" + TwoDigits(s);
}

float Timer::FillAmount(int i) const {
  return i >= 0 && i < static_cast<int>(fillAmounts.size()) && fillAmounts[i] ? fillAmounts[i]->Value() : 0.0f;
}

void Timer::Update(float dt) {
  if (isStop) {
    overTold_ = true;
    if (callback) callback->TimeOver();
    return;
  }
  if (isPause) return;
  time += dt;
  minutes = static_cast<int>(time) / 60;
  seconds = static_cast<int>(std::fmod(time, 60.0f));
  minutesText = TwoDigits(minutes);
  secondsText = TwoDigits(seconds);
  if (timerText) timerText->text = minutesText + ":" + secondsText;
  isStop = stars_duration <= static_cast<float>(minutes);
}

// At 12.3 seconds the next change is due in 0.701. A stopped timer asks for a frame at once until
// Update has told the callback, and after that for none.
double Timer::SecondsToNextChange() const {
  if (isStop) return overTold_ ? kNoChangeDue : 0.0;
  if (isPause) return kNoChangeDue;
  // Just past the boundary, so the frame then shows the new second.
  return 1.0 - std::fmod(static_cast<double>(time), 1.0) + 0.001;
}

// Only the upper bound and null are checked, so i must not be negative.
void Timer::SetFill(int i, float value) {
  if (i < static_cast<int>(fillAmounts.size()) && fillAmounts[i]) fillAmounts[i]->SetValue(value, false);
}

}  // namespace tw
