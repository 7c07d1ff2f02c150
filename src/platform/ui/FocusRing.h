#pragma once
// The keyboard focus ring: a bright golden band with a dark rim, a few units outside a widget's rectangle,
// so it reads over light and dark art alike. Round widgets get a round ring, switches and sliders a pill.
#include "platform/ui/Widget.h"

namespace tw {

// How far the ring reaches outside the widget's rectangle, in canvas units.
inline constexpr float kFocusRingReach = 22;

void PaintFocusRing(const Widget& widget, const WidgetPlacement& at, WidgetPainter& painter);

}  // namespace tw
