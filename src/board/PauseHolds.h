#pragma once
// Counts what holds the level timer paused. Panels open over one another (a booster panel, then the store
// from it), and each holds the clock while it shows: the clock runs again only when the last hold goes.
// The play's own pause (a level loading, a level done) is one more hold; a new level's clock drops it.
#include <set>
#include <string>

namespace tw {

class LevelTimer;

class PauseHolds {
 public:
  // Works on whatever timer the pointer names when called (null: nothing is held or told).
  explicit PauseHolds(LevelTimer* const& timer) : timer_(timer) {}

  // A holder (by name, e.g. the panel's) pauses the clock while it holds. Holding again under the same name
  // is still one hold; releasing a name that holds nothing does nothing.
  void Hold(const std::string& holder);
  void Release(const std::string& holder);
  bool IsHeld() const { return !holders_.empty(); }
  bool Holds(const std::string& holder) const { return holders_.count(holder) > 0; }

  // The play's own pause and its end (the hold named kPlay).
  void Pause() { Hold(kPlay); }
  void Resume() { Release(kPlay); }
  // Starts a level's clock: the play's own hold goes, and while anything else still holds, the fresh clock
  // waits paused.
  void SetTimer(float duration, float currentTime, float fill0, float fill1, float fill2);

  static constexpr const char* kPlay = "play";
  // The settings panel's hold: it opens over the board and a new face set is dealt under it.
  static constexpr const char* kSettings = "Settings";

 private:
  LevelTimer* const& timer_;
  std::set<std::string> holders_;
};

}  // namespace tw
