#pragma once
// Our own input events: pages and panels never see SDL types. Pointer positions are in canvas units
// (the 1080 x 1920 portrait reference canvas, see Canvas.h), also when the window has another shape.
#include <string>

#include "platform/base/Math.h"

namespace tw {

enum class Key { Unknown, Escape, Enter, Backspace, Left, Right, Up, Down, Space, Tab, A, B, C, D, E, F, G, H,
                 I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, F1, F2, F12 };

struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, Wheel, KeyDown, KeyUp, Text, Quit, Resize } type;
  Vec2 position{};       // canvas units, pointer events
  Vec2 screen{};         // window pixels, pointer events
  float wheel = 0;       // Wheel: positive = scroll up / away
  Key key = Key::Unknown;
  bool ctrl = false, shift = false;
  std::string text;      // Text: UTF-8 typed text
  int width = 0, height = 0;  // Resize: new window size in pixels
};

}  // namespace tw
