#pragma once
// Follows a level as it is played and keeps the answer to "can the tiles left still be cleared?", with a
// clearing plan while they can. The answer is worked out a little at a time (Step, once a frame), and the last
// plan is tried first: after a pair the plan held, or one it can be mended around (two tiles of one face
// swapped between two of its pairs), and after an undo, the answer needs no search at all. Taking tiles off
// an unclearable board never makes it clearable, so that answer stands too.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "board/rules/ClearingSolver.h"
#include "board/rules/TileRelations.h"

namespace tw {

enum class Winnability { Unknown, Winnable, Unwinnable };

class WinnabilityWatch {
 public:
  WinnabilityWatch();
  ~WinnabilityWatch();

  // A new deal: the tiles' relations, their faces and which of them are on the board.
  void Start(const TileRelations& relations, const std::vector<int>& faces, const std::vector<char>& present);
  // No level to follow.
  void Stop();
  bool Following() const { return solver_ != nullptr; }

  // The board changed: a pair of tiles left, a pair came back, or anything else (a new list of tiles on).
  void Taken(int a, int b);
  void PutBack(int a, int b);
  void SetBoard(const std::vector<char>& present);

  // Searches the current board for at most `states` solver states (stopping early when `stop` says so) when
  // its answer is not known; returns the states searched.
  long Step(long states, SearchStop* stop = nullptr);
  Winnability Verdict() const { return verdict_; }
  // The pairs that clear the board from here, in order (empty unless Winnable).
  const std::vector<std::pair<int, int>>& Plan() const { return plan_; }
  const std::vector<char>& Board() const { return present_; }

 private:
  void Learn(Winnability verdict);
  void Recall();

  std::unique_ptr<ClearingSolver> solver_;
  std::vector<char> present_;
  Winnability verdict_ = Winnability::Unknown;
  std::vector<std::pair<int, int>> plan_;
  // Answers met on this deal, by board, with the plan of a winnable one: an undo back to a known board
  // needs no search.
  struct Known {
    Winnability verdict;
    std::vector<std::pair<int, int>> plan;
  };
  std::map<std::vector<char>, Known> known_;
};

}  // namespace tw
