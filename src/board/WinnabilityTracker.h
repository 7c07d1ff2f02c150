#pragma once
// The still-winnable answer for the board being played, for the mark beside the clock, the smart hint and the
// way back to a winnable board. It follows the tiles of the level's deal (relations and faces taken when the
// deal is made or changes), is told of every pair taken and put back, and searches a little in each frame
// while the answer is open, so no frame waits for it. Follows nothing while neither setting asks for it.
#include <utility>
#include <vector>

#include "board/rules/WinnabilityWatch.h"
#include "platform/SceneObject.h"

namespace tw {

class Tile;

class WinnabilityTracker : public SceneObject {
 public:
  // Solver states searched in one frame at most: well under 2 ms of work on a phone.
  static constexpr long kStatesPerFrame = 150;
  // States a question asked by the player (a smart hint, undo to a winnable board) may search at once.
  static constexpr long kStatesAtOnce = 20000;

  explicit WinnabilityTracker(std::string name = "Winnability");

  // The tiles of a new deal (the switched-on tiles of the board, their faces as dealt); the removed ones
  // (the removal history) are off the board.
  void Follow(const std::vector<Tile*>& onBoard, const std::vector<Tile*>& removed);
  void Stop();
  bool Following() const { return watch_.Following(); }

  void Taken(const Tile& a, const Tile& b);
  void PutBack(const Tile& a, const Tile& b);

  Winnability Verdict() const { return watch_.Verdict(); }
  // Searches now, up to `states`, when the answer is open.
  Winnability Settle(long states);
  // The first pair of the plan (both on the board and free), when winnable.
  bool FirstPlanPair(Tile*& a, Tile*& b) const;
  // The plan from the board as it is, as tiles.
  std::vector<std::pair<Tile*, Tile*>> Plan() const;
  // Solver states searched in the last frame.
  long StatesLastFrame() const { return lastFrame_; }

  void Update(float dt) override;
  double SecondsToNextChange() const override;

 private:
  int IndexOf(const Tile& t) const;

  WinnabilityWatch watch_;
  std::vector<Tile*> tiles_;  // the deal's tiles; watch indices
  long lastFrame_ = 0;
};

}  // namespace tw
