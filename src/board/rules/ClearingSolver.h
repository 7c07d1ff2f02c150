#pragma once
// The exact answer to "can these tiles, with these faces, still be cleared?", for any layout given as tile
// relations. Depth-first over the sets of tiles left (one bit per tile), with the free marks kept up to date
// as tiles leave, and three things that keep the search small:
// - Moves that can never hurt are made at once: a face whose remaining tiles are all free, and a pair that
//   every clearing must take together (see below) once both of its tiles are free.
// - Critical groups. A tile lying on another must leave strictly before it, and the two tiles of a pair
//   leave together, so tiles of one face that are ordered this way (directly or through other tiles and
//   other pairs) can never be paired. A face with two tiles left has one possible pairing, one with four has
//   three; the orderings rule pairings out, a face left with one pairing fixes its pairs, fixed pairs order
//   more tiles, and so on. A face left with none, or an ordering that runs in a circle, ends the search of
//   that set; pairs outside every possible pairing are never tried.
// - Sets of tiles found hopeless are remembered for the life of the solver (the faces do not change, so a
//   hopeless set stays hopeless), so later questions about the same level start with that knowledge.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "board/rules/TileRelations.h"

namespace tw {

enum class Clearability { Clearable, Unclearable, Undecided };

struct ClearingAnswer {
  Clearability verdict = Clearability::Undecided;
  // When clearable: the pairs (tile indices) in an order that clears the board.
  std::vector<std::pair<int, int>> plan;
  long states = 0;  // states searched by this question
};

// Asked every few states during a search; true ends it there (Undecided), as a spent state cap does. Lets a
// caller hold a search to a slice of time without the solver reading any clock.
class SearchStop {
 public:
  virtual bool Due() = 0;

 protected:
  ~SearchStop() = default;
};

class ClearingSolver {
 public:
  // More remembered sets than this (by default) and the memory is given back before the next question (the
  // answers stay exact); about 60 bytes a set on a board of up to 192 tiles.
  static constexpr size_t kRememberLimit = size_t{1} << 20;

  // faces[i] is the face of tile i (any integers; equal numbers match).
  ClearingSolver(const TileRelations& relations, const std::vector<int>& faces,
                 size_t rememberLimit = kRememberLimit);
  ~ClearingSolver();
  ClearingSolver(const ClearingSolver&) = delete;
  ClearingSolver& operator=(const ClearingSolver&) = delete;

  // present: one flag per tile, the tiles still on the board. Searches at most stateCap states (and stops
  // early when `stop` says so); a question cut short answers Undecided, and asking again goes on from what
  // was learnt.
  ClearingAnswer Solve(const std::vector<char>& present, long stateCap, SearchStop* stop = nullptr);
  // Whether a plan clears the board from `present`, each pair free and of one face when it is taken.
  bool PlanClears(const std::vector<char>& present, const std::vector<std::pair<int, int>>& plan) const;
  // The number of hopeless sets remembered.
  long RememberedStates() const;
  // Forgets the remembered sets (memory only; answers do not change).
  void Forget();

  int TileCount() const;
  const TileRelations& Relations() const { return relations_; }
  const std::vector<int>& Faces() const { return faces_; }

  struct Core;

 private:
  TileRelations relations_;
  std::vector<int> faces_;
  std::unique_ptr<Core> core_;
};

}  // namespace tw
