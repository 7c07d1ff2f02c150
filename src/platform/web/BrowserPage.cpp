/*
 * Forwards calls from the game to functions the page may have installed on Module, skipping one
 * that is absent, and reads the canvas's size back from the page.
 */
#include "platform/web/BrowserPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

namespace {

// The page's side, in page.js.
EM_JS(void, CallFrameEnded, (double workMs), {
  if (Module.tilewiseFrameEnded) Module.tilewiseFrameEnded(workMs);
});
EM_JS(void, CallSaveData, (), {
  if (Module.tilewiseSaveData) Module.tilewiseSaveData();
});

}  // namespace

namespace tw {

PageSize CanvasPageSize() {
  double w = 0, h = 0;
  emscripten_get_element_css_size("#canvas", &w, &h);
  // Rounds to the nearest pixel: 359.6 gives 360, where the cast alone would give 359.
  return {static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

void PageFrameEnded(double workMs) { CallFrameEnded(workMs); }

void SavePageData() { CallSaveData(); }

}  // namespace tw
