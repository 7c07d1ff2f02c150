#pragma once
// The still-winnable answer for the board being played, for the mark beside the clock, the smart hint and the
// way back to a winnable board. It follows the tiles of the level's deal (relations and faces taken when the
// deal is made or changes), is told of every pair taken and put back, and searches a slice of each frame
// while the answer is open, so no frame waits for it: a player's question asked in a frame (a smart hint,
// the way back to a winnable board) shares that frame's slice, and what it cannot answer there is answered
// in the frames that follow. Follows nothing while neither setting asks for it.
#include <utility>
#include <vector>

#include "board/rules/WinnabilityWatch.h"
#include "platform/SceneObject.h"

namespace tw {

class Tile;

class WinnabilityTracker : public SceneObject {
 public:
  // Solver time in one frame (the search stops within a few states of it), and the states as a second bound.
  // Well under 2 ms: a state of the search can take a good part of a millisecond on a busy machine.
  static constexpr double kSecondsPerFrame = 0.00075;
  static constexpr long kStatesPerFrame = 4000;

  explicit WinnabilityTracker(std::string name = "Winnability");

  // The tiles of a new deal (the switched-on tiles of the board, their faces as dealt); the removed ones
  // (the removal history) are off the board.
  void Follow(const std::vector<Tile*>& onBoard, const std::vector<Tile*>& removed);
  void Stop();
  bool Following() const { return watch_.Following(); }

  void Taken(const Tile& a, const Tile& b);
  void PutBack(const Tile& a, const Tile& b);

  Winnability Verdict() const { return watch_.Verdict(); }
  // Searches now, in what is left of this frame's slice, when the answer is open.
  Winnability Settle();
  // The first pair of the plan (both on the board and free), when winnable.
  bool FirstPlanPair(Tile*& a, Tile*& b) const;
  // The plan from the board as it is, as tiles.
  std::vector<std::pair<Tile*, Tile*>> Plan() const;
  // Solver states searched in the last frame.
  long StatesLastFrame() const { return lastFrame_; }
  // Solver seconds spent since the last frame's search (by questions asked in this frame).
  double SecondsThisFrame() const { return spentThisFrame_; }

  // Holds each frame's search to its states alone, not to wall time: where time only moves when stepped
  // (automation), the answers then come on the same frames on any machine.
  void HoldToStates() { heldToStates_ = true; }

  void Update(float dt) override;
  double SecondsToNextChange() const override;

 private:
  int IndexOf(const Tile& t) const;

  WinnabilityWatch watch_;
  std::vector<Tile*> tiles_;  // the deal's tiles; watch indices
  // Searches within the rest of this frame's slice; returns the states searched.
  long Search();

  long lastFrame_ = 0;
  double spentThisFrame_ = 0;
  bool heldToStates_ = false;
  long statesThisFrame_ = 0;  // when held to states
};

}  // namespace tw
