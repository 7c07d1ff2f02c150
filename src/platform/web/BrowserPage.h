#pragma once
// The web page around the browser build's canvas, as the game sees it (the page's side is page.js): the
// canvas's size on the page, the page's frames, the end of each frame (when the page saves the data folder
// if the frame wrote to it), the page's own text field that takes the phone's keyboard, and the console.
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace tw {

struct PageSize {
  int width = 0, height = 0;  // CSS pixels
};

// The size the page's stylesheet gives the canvas (the screen less its safe areas).
PageSize CanvasPageSize();

// From now on the page calls tilewise_frame, on an animation frame or after the rest it answered.
void StartPageFrames();

// Tells the page that a frame ended, how long its work took and whether it drew; the page saves the data
// folder when the frame wrote to it, and keeps the frame figures the browser test reads.
void PageFrameEnded(double workMs, bool drew);

// Saves the data folder now, changed or not (the page is going to the background and may not come back).
void SavePageData();

// The game's text field that has the focus, in the canvas's drawing pixels; none when focused is false.
struct PageTextField {
  bool focused = false;
  std::string text;
  long x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PageTextField&) const = default;
};

// The page's own text field follows: focused (the phone's keyboard opens) over the game's field, holding its
// text, or let go (the keyboard closes).
void ShowPageTextField(const PageTextField& field);

// A log line to the browser's console at its level (log, warn, error): a LogWriter.
void WriteLogToPageConsole(LogLevel level, std::string_view line);

}  // namespace tw
