/*
 * Passes calls from the C++ game to functions that the page's script sets on the Module object.
 * The wrappers in namespace tw turn their arguments into the ints, doubles and char pointers that
 * the EM_JS functions take. A hook the page has not set is skipped, so that call does nothing; log
 * lines go straight to the browser's console.
 */
#include "platform/web/BrowserPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

namespace {

// The page's side, in page.js.
EM_JS(void, CallStartFrames, (), {
  if (Module.tilewiseStartFrames) Module.tilewiseStartFrames();
});
EM_JS(void, CallFrameEnded, (double workMs, int drew), {
  if (Module.tilewiseFrameEnded) Module.tilewiseFrameEnded(workMs, drew != 0);
});
EM_JS(void, CallSaveData, (), {
  if (Module.tilewiseSaveData) Module.tilewiseSaveData();
});
EM_JS(void, CallTextField, (int focused, const char* text, double x, double y, double w, double h), {
  if (Module.tilewiseTextField) Module.tilewiseTextField(focused != 0, UTF8ToString(text), x, y, w, h);
});
EM_JS(void, CallConsole, (int level, const char* line, int length), {
  var text = UTF8ToString(line, length);
  if (level >= 2) console.error(text);
  else if (level == 1) console.warn(text);
  else console.log(text);
});

}  // namespace

namespace tw {

PageSize CanvasPageSize() {
  double w = 0, h = 0;
  emscripten_get_element_css_size("#canvas", &w, &h);
  // CSS sizes can be fractional: a width of 411.5 is returned as 412.
  return {static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

void StartPageFrames() { CallStartFrames(); }

void PageFrameEnded(double workMs, bool drew) { CallFrameEnded(workMs, drew ? 1 : 0); }

void SavePageData() { CallSaveData(); }

void ShowPageTextField(const PageTextField& field) {
  CallTextField(field.focused ? 1 : 0, field.text.c_str(), static_cast<double>(field.x),
                static_cast<double>(field.y), static_cast<double>(field.width), static_cast<double>(field.height));
}

void WriteLogToPageConsole(LogLevel level, std::string_view line) {
  const int n = level == LogLevel::Error ? 2 : level == LogLevel::Warning ? 1 : 0;
  // The length goes along because a string_view need not end in a zero byte.
  CallConsole(n, line.data(), static_cast<int>(line.size()));
}

}  // namespace tw
