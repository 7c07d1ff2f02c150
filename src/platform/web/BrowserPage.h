#pragma once
// The web page around the browser build's canvas, as the game sees it: the canvas's size on the page, and
// the end of each frame, when the page saves the data folder if the frame wrote to it (page.js).
namespace tw {

struct PageSize {
  int width = 0, height = 0;  // CSS pixels
};

// The size the page's stylesheet gives the canvas (the screen less its safe areas).
PageSize CanvasPageSize();

// Tells the page that a frame ended and how long its work took; the page saves the data folder when the
// frame wrote to it, and keeps the frame figures the browser test reads.
void PageFrameEnded(double workMs);

// Saves the data folder now, changed or not (the page is going to the background and may not come back).
void SavePageData();

}  // namespace tw
