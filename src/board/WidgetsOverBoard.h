#pragma once
// What the board's keyboard cursor and hover highlight ask of the widgets drawn over the board. The game page
// implements it (shell/GamePageHud); both operations are pure, so a page that forgets one does not build.
#include "platform/base/Math.h"

namespace tw {

class WidgetsOverBoard {
 public:
  // A button holds the keyboard's focus ring: the cursor is kept but not shown meanwhile.
  virtual bool FocusRingShown() const = 0;
  // The pointer is over a widget on top of the board (or any open panel): nothing is hovered.
  virtual bool PointerOverWidget(Vec2 canvasPoint) const = 0;

 protected:
  ~WidgetsOverBoard() = default;
};

}  // namespace tw
