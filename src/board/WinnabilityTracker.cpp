/*
 * Passes a deal, and the pairs taken and put back, to a solver watch that works on tile indices,
 * and runs that solver in small slices. Follow fixes the index of each tile, and the other methods
 * translate between tiles and those indices. Update and Settle draw on one budget per frame, which
 * Update resets after its own search, so a question asked between two updates shortens the next
 * search.
 */
#include "board/WinnabilityTracker.h"

#include <algorithm>
#include <chrono>

#include "board/Tile.h"
#include "board/rules/SearchTimeSlice.h"
#include "board/rules/TileRelations.h"

namespace tw {

WinnabilityTracker::WinnabilityTracker(std::string name) : SceneObject(std::move(name)) { WantUpdates(); }

void WinnabilityTracker::Follow(const std::vector<Tile*>& onBoard, const std::vector<Tile*>& removed) {
  tiles_ = onBoard;
  tiles_.insert(tiles_.end(), removed.begin(), removed.end());
  std::vector<TileCoord> coords;
  std::vector<int> faces;
  std::vector<char> present;
  for (size_t i = 0; i < tiles_.size(); ++i) {
    coords.push_back(tiles_[i]->Coord());
    faces.push_back(static_cast<int>(tiles_[i]->tileImage.sprite));
    // The first onBoard.size() entries are on the board. The removed ones after them are marked
    // absent but still get an index, so PutBack can name them later.
    present.push_back(i < onBoard.size() ? 1 : 0);
  }
  watch_.Start(RelationsOfCoords(coords), faces, present);
}

void WinnabilityTracker::Stop() {
  watch_.Stop();
  tiles_.clear();
}

int WinnabilityTracker::IndexOf(const Tile& t) const {
  const auto it = std::find(tiles_.begin(), tiles_.end(), &t);
  return it == tiles_.end() ? -1 : static_cast<int>(it - tiles_.begin());
}

void WinnabilityTracker::Taken(const Tile& a, const Tile& b) {
  if (Following()) watch_.Taken(IndexOf(a), IndexOf(b));
}

void WinnabilityTracker::PutBack(const Tile& a, const Tile& b) {
  if (Following()) watch_.PutBack(IndexOf(a), IndexOf(b));
}

long WinnabilityTracker::Search() {
  if (heldToStates_) {
    // Only states count here: if Settle has used 1500 of the 4000, Update may search 2500 more.
    const long states = Following() ? watch_.Step(std::max(0L, kStatesPerFrame - statesThisFrame_)) : 0;
    statesThisFrame_ += states;
    return states;
  }
  const double left = kSecondsPerFrame - spentThisFrame_;
  if (!Following() || left <= 0) return 0;
  const SearchTimeSlice::Clock::time_point start = SearchTimeSlice::Clock::now();
  SearchTimeSlice slice(left);
  const long states = watch_.Step(kStatesPerFrame, &slice);
  spentThisFrame_ += std::chrono::duration<double>(SearchTimeSlice::Clock::now() - start).count();
  return states;
}

Winnability WinnabilityTracker::Settle() {
  Search();
  return watch_.Verdict();
}

bool WinnabilityTracker::FirstPlanPair(Tile*& a, Tile*& b) const {
  if (watch_.Verdict() != Winnability::Winnable || watch_.Plan().empty()) return false;
  a = tiles_[watch_.Plan().front().first];
  b = tiles_[watch_.Plan().front().second];
  return true;
}

std::vector<std::pair<Tile*, Tile*>> WinnabilityTracker::Plan() const {
  std::vector<std::pair<Tile*, Tile*>> out;
  if (watch_.Verdict() != Winnability::Winnable) return out;
  for (const auto& [a, b] : watch_.Plan()) out.emplace_back(tiles_[a], tiles_[b]);
  return out;
}

void WinnabilityTracker::Update(float /*dt*/) {
  lastFrame_ = Search();
  spentThisFrame_ = 0;  // the next frame's questions start a new slice
  statesThisFrame_ = 0;
}

double WinnabilityTracker::SecondsToNextChange() const {
  // Asks for another frame at once only while the verdict is open; a settled board has no change
  // due from this object.
  return Following() && watch_.Verdict() == Winnability::Unknown ? 0.0 : kNoChangeDue;
}

}  // namespace tw
