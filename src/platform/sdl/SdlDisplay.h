#pragma once
// Where frames are drawn: a resizable desktop window, or an offscreen picture drawn by SDL's software
// renderer (headless: needs no display; used by automation and screenshots). Also turns the window's
// events into the game's own input events (pointer positions in canvas units).
#include <memory>
#include <string>
#include <vector>

#include "platform/CanvasSpace.h"
#include "platform/DrawList.h"
#include "platform/Input.h"

namespace tw {

class Camera;
class ImageStore;
class Resources;
class SdlFonts;

class SdlDisplay {
 public:
  // nullptr (with a log line) when no window or renderer can be made.
  static std::unique_ptr<SdlDisplay> OpenWindow(const std::string& title, int width, int height,
                                                const ImageStore& images, const Resources* resources);
  static std::unique_ptr<SdlDisplay> OpenHeadless(int width, int height, const ImageStore& images,
                                                  const Resources* resources);
  ~SdlDisplay();
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  bool Windowed() const;
  bool VSync() const;  // presenting waits for the screen's refresh
  bool Shown() const;  // false while the window is minimised or hidden (nothing to draw then)
  int Width() const;   // drawing pixels
  int Height() const;
  CanvasSpace Space() const { return CanvasSpace::ForWindow(static_cast<float>(Width()), static_cast<float>(Height())); }
  // Headless: a new picture size. Window: asks the window to take that size.
  void Resize(int width, int height);

  // Window: appends the pending input events, first waiting up to waitMs for one when none is pending.
  // Headless: nothing.
  void PollEvents(std::vector<InputEvent>& out, int waitMs);
  // True once after the window was uncovered or resized, when the last picture must be drawn again.
  bool TakeRedrawRequest();

  // Draws a frame (not yet shown); SavePng reads it back, Present shows it.
  void Render(const DrawList& list, const Camera& camera, Color clear);
  // Writes the frame as a PNG through a temporary file beside path (flushed, then renamed over it); false with
  // one log line when any step fails, leaving no file behind.
  bool SavePng(const std::string& path);
  void Present();
  // The colour of one drawn pixel of the last frame (before Present), for tests.
  Color PixelAt(int x, int y);

  SdlFonts& Fonts();

 private:
  SdlDisplay();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tw
