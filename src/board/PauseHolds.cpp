/*
 * Keeps a set of holder names and tells the timer only when the first hold arrives or the last one
 * goes.
 */
#include "board/PauseHolds.h"

#include "board/LevelTimer.h"

namespace tw {

void PauseHolds::Hold(const std::string& holder) {
  const bool first = holders_.empty();
  if (!holders_.insert(holder).second) return;
  if (first && timer_) timer_->Pause();
}

void PauseHolds::Release(const std::string& holder) {
  if (holders_.erase(holder) == 0) return;
  if (holders_.empty() && timer_) timer_->Resume();
}

void PauseHolds::SetTimer(float duration, float currentTime, float fill0, float fill1, float fill2) {
  holders_.erase(kPlay);
  if (!timer_) return;
  timer_->SetTimer(duration, currentTime, fill0, fill1, fill2);
  // The fresh clock has not seen the earlier Pause, so it is told again.
  if (!holders_.empty()) timer_->Pause();
}

}  // namespace tw
