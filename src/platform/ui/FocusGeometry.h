#pragma once
// Where the keyboard focus goes next, from the widgets' rectangles on the canvas alone: the Tab order (reading
// order, with the rows of a scroll list kept together where the list stands) and the nearest widget in an
// arrow key's direction.
#include <vector>

#include "platform/base/Math.h"

namespace tw {

class Widget;

struct FocusCandidate {
  Widget* widget = nullptr;
  Rect rect;  // on the canvas
  // The scroll lists it lies in, outermost first, each with its viewport on the canvas.
  struct Group {
    const Widget* list;
    Rect rect;
  };
  std::vector<Group> groups;
};

// Top to bottom, then left to right: rectangles whose centres lie within the height of the row's first one
// share that row. The rows of one scroll list follow each other, at the list's own place in the order.
std::vector<Widget*> ReadingOrder(const std::vector<FocusCandidate>& candidates);

// The index of the rectangle nearest to rects[from] in a direction ({1, 0} right, {0, 1} down, ...), among
// those whose centre lies beyond the current one's. Those in line with it (overlapping it across the direction:
// the same row for Left / Right) come first, nearest along the way; otherwise the distance across counts twice.
// -1 when there is none.
int NearestInDirection(const std::vector<Rect>& rects, int from, Vec2 direction);

}  // namespace tw
