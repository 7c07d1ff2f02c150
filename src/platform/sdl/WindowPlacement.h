#pragma once
// Where the desktop window was between runs: its normal size and position (screen points, the window not
// maximised nor fullscreen) and whether it was maximised, kept in the preferences store. A position is put
// back only when a connected display still shows it, so a window never opens on a screen that is gone.
#include <optional>
#include <vector>

#include "platform/base/Math.h"

namespace tw {

class Preferences;

struct WindowPlacement {
  static constexpr int kMinWidth = 270, kMinHeight = 320;  // the window is never made smaller
  static constexpr int kMaxSide = 16384;

  int width = 0, height = 0;
  bool hasPosition = false;  // false: the window system places it
  int x = 0, y = 0;
  bool maximized = false;

  // The stored placement, sizes clamped to kMin..kMaxSide; nothing when no size (or a non-positive one) is
  // stored. A position counts only when both coordinates are stored.
  static std::optional<WindowPlacement> Load(const Preferences& prefs);
  // Writes every key, "WindowWidth", "WindowHeight", "WindowX", "WindowY" and "WindowMaximized" (0 or 1);
  // a placement without a position removes the stored one.
  void Save(Preferences& prefs) const;

  // True when the point where the window is grabbed (the middle of its top edge, a little inside) lies on one
  // of the displays (their bounds in screen points; empty ones count for nothing).
  bool OnDisplay(const std::vector<Rect>& displays) const;
  // On the display that OnDisplay finds, the whole box is moved (and shrunk where it is larger) to lie on
  // it, so no edge of the window opens off the screen; otherwise nothing changes.
  void KeepOnDisplay(const std::vector<Rect>& displays);

 private:
  const Rect* DisplayOf(const std::vector<Rect>& displays) const;
};

}  // namespace tw
