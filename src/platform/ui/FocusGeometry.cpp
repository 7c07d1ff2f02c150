/*
 * Turns widget rectangles into keyboard focus moves: a reading order for stepping through, and the
 * nearest neighbour for arrow keys. ReadingOrder starts from the indexes of all candidates and
 * lets Order sort them level by level, one level per nested scroll list, so a list is placed by
 * its viewport and its contents are sorted only among themselves. NearestInDirection works alone
 * on plain rectangles and returns an index into the caller's vector. Nothing is kept between
 * calls.
 */
#include "platform/ui/FocusGeometry.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

// One entry of a level of the order: a widget, or a scroll list holding several of them.
struct Entry {
  const void* key;
  Rect rect;
  std::vector<size_t> members;  // indexes into the candidates
};

float CentreY(const Rect& r) { return r.y + r.h / 2; }

// The topmost remaining entry sets the height of its row, and centres above its bottom edge join
// it. With heights of 40, an entry at y 10 (centre 30) joins a row begun at y 0, while one at y 30
// (centre 50) starts the next.
void SortReading(std::vector<Entry>& entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.rect.y != b.rect.y ? a.rect.y < b.rect.y : a.rect.x < b.rect.x;
  });
  for (size_t start = 0; start < entries.size();) {
    const float bottom = entries[start].rect.y + entries[start].rect.h;
    size_t end = start + 1;
    while (end < entries.size() && CentreY(entries[end].rect) < bottom) ++end;
    std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(start),
                     entries.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Entry& a, const Entry& b) { return a.rect.x < b.rect.x; });
    start = end;
  }
}

// Each level groups by the list at this depth, or by the widget itself once its lists are used up.
// A widget must appear only once among the candidates: two members under one widget key would
// recurse without end.
void Order(const std::vector<FocusCandidate>& all, const std::vector<size_t>& members, size_t depth,
           std::vector<Widget*>& out) {
  std::vector<Entry> entries;
  for (size_t i : members) {
    const FocusCandidate& c = all[i];
    const bool grouped = depth < c.groups.size();
    const void* key = grouped ? static_cast<const void*>(c.groups[depth].list) : c.widget;
    auto it = std::find_if(entries.begin(), entries.end(), [key](const Entry& e) { return e.key == key; });
    if (it == entries.end()) {
      entries.push_back({key, grouped ? c.groups[depth].rect : c.rect, {}});
      it = entries.end() - 1;
    }
    it->members.push_back(i);
  }
  SortReading(entries);
  for (const Entry& e : entries) {
    const FocusCandidate& first = all[e.members.front()];
    if (e.members.size() == 1 && depth >= first.groups.size()) {
      out.push_back(first.widget);
    } else {
      Order(all, e.members, depth + 1, out);
    }
  }
}

// How much two ranges overlap (negative: the gap between them).
float Overlap(float a0, float a1, float b0, float b1) { return std::min(a1, b1) - std::max(a0, b0); }

}  // namespace

std::vector<Widget*> ReadingOrder(const std::vector<FocusCandidate>& candidates) {
  std::vector<size_t> all(candidates.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = i;
  std::vector<Widget*> out;
  out.reserve(candidates.size());
  Order(candidates, all, 0, out);
  return out;
}

int NearestInDirection(const std::vector<Rect>& rects, int from, Vec2 direction) {
  if (from < 0 || from >= static_cast<int>(rects.size())) return -1;
  const bool horizontal = direction.x != 0;
  const float sign = (horizontal ? direction.x : direction.y) > 0 ? 1.0f : -1.0f;
  // Along: the coordinate in the direction's axis, made to grow toward the direction.
  auto lo = [&](const Rect& r) { return horizontal ? r.x : r.y; };
  auto hi = [&](const Rect& r) { return horizontal ? r.x + r.w : r.y + r.h; };
  // Negated for left and up, so that larger means further along: going left, x 10 to 30 becomes
  // -30 to -10.
  auto along0 = [&](const Rect& r) { return sign > 0 ? lo(r) : -hi(r); };
  auto along1 = [&](const Rect& r) { return sign > 0 ? hi(r) : -lo(r); };
  auto across0 = [&](const Rect& r) { return horizontal ? r.y : r.x; };
  auto across1 = [&](const Rect& r) { return horizontal ? r.y + r.h : r.x + r.w; };
  const Rect& f = rects[static_cast<size_t>(from)];
  const float fMid = (along0(f) + along1(f)) / 2, fAcross = (across0(f) + across1(f)) / 2;
  int best = -1;
  float bestScore = 0;
  bool bestInLine = false;
  for (size_t i = 0; i < rects.size(); ++i) {
    if (static_cast<int>(i) == from) continue;
    const Rect& c = rects[i];
    if ((along0(c) + along1(c)) / 2 <= fMid + 0.5f) continue;  // not beyond the current one
    const float along = std::max(0.0f, along0(c) - along1(f));
    const float overlap = Overlap(across0(f), across1(f), across0(c), across1(c));
    const bool inLine = overlap > 0.5f;  // merely touching edges is not in line
    const float offCentre = std::abs((across0(c) + across1(c)) / 2 - fAcross);
    const float score = inLine ? along + 0.1f * offCentre : along + 2 * std::max(0.0f, -overlap);
    // One in line beats one that is not, whatever the scores, and ties keep the earlier index. A
    // gap of 100 with centres 20 apart scores 102 in line; a gap of 10 with 30 across scores 70
    // and still loses.
    if (best < 0 || (inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
      best = static_cast<int>(i);
      bestScore = score;
      bestInLine = inLine;
    }
  }
  return best;
}

}  // namespace tw
