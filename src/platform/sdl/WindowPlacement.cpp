/*
 * Converts a window placement to and from preference keys, and fits it to the displays connected
 * now. Load brings stored sizes within the limits; KeepOnDisplay then works from the display that
 * DisplayOf finds. Without a position no display is found, so the box stays as it is.
 */
#include "platform/sdl/WindowPlacement.h"

#include <algorithm>

#include "platform/Preferences.h"

namespace tw {
namespace {

constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kMaximized = "WindowMaximized";

}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const Preferences& prefs) {
  const int w = prefs.GetInt(kWidth, 0), h = prefs.GetInt(kHeight, 0);
  if (w <= 0 || h <= 0) return std::nullopt;
  WindowPlacement p;
  p.width = std::clamp(w, kMinWidth, kMaxSide);
  p.height = std::clamp(h, kMinHeight, kMaxSide);
  // Tests the stored type, not the value, since 0 and negative coordinates are valid positions.
  p.hasPosition = prefs.TypeOf(kX) == Preferences::Type::Int && prefs.TypeOf(kY) == Preferences::Type::Int;
  if (p.hasPosition) {
    p.x = prefs.GetInt(kX);
    p.y = prefs.GetInt(kY);
  }
  p.maximized = prefs.GetInt(kMaximized, 0) != 0;
  return p;
}

void WindowPlacement::Save(Preferences& prefs) const {
  prefs.SetInt(kWidth, width);
  prefs.SetInt(kHeight, height);
  if (hasPosition) {
    prefs.SetInt(kX, x);
    prefs.SetInt(kY, y);
  } else {
    // Left in place, an older position would come back with the next Load.
    prefs.DeleteKey(kX);
    prefs.DeleteKey(kY);
  }
  prefs.SetInt(kMaximized, maximized ? 1 : 0);
}

const Rect* WindowPlacement::DisplayOf(const std::vector<Rect>& displays) const {
  if (!hasPosition) return nullptr;
  // For x 100, y 50, width 800 and height 600 the point is (500, 66).
  const Vec2 grab{static_cast<float>(x) + static_cast<float>(width) / 2,
                  static_cast<float>(y) + static_cast<float>(std::min(height, 32)) / 2};
  const auto it = std::find_if(displays.begin(), displays.end(), [&](const Rect& d) {
    // Half-open, so a point on the seam between two displays belongs to one of them only.
    return d.w > 0 && d.h > 0 && grab.x >= d.x && grab.x < d.x + d.w && grab.y >= d.y && grab.y < d.y + d.h;
  });
  // Points into the caller's vector, so it is valid only while that vector stays unchanged.
  return it == displays.end() ? nullptr : &*it;
}

bool WindowPlacement::OnDisplay(const std::vector<Rect>& displays) const { return DisplayOf(displays) != nullptr; }

void WindowPlacement::KeepOnDisplay(const std::vector<Rect>& displays) {
  const Rect* d = DisplayOf(displays);
  if (!d) return;
  const int left = static_cast<int>(d->x), top = static_cast<int>(d->y);
  const int w = static_cast<int>(d->w), h = static_cast<int>(d->h);
  // On a display smaller than the minimum, the display's size wins. Width therefore never exceeds
  // w, which keeps the upper bound of the clamp below from falling under left.
  width = std::max(std::min(width, w), std::min(kMinWidth, w));
  height = std::max(std::min(height, h), std::min(kMinHeight, h));
  x = std::clamp(x, left, left + w - width);
  y = std::clamp(y, top, top + h - height);
}

}  // namespace tw
