#pragma once
// Where frames are drawn: a resizable desktop window, or an offscreen picture drawn by SDL's software
// renderer (headless: needs no display; used by automation and screenshots). Also turns the window's
// events into the game's own input events (pointer positions in canvas units; the first finger on a touch
// screen acts as the mouse). The window draws at its full pixel density, keeps its normal placement for the
// next run (opening whole on the display that shows it), and toggles desktop fullscreen on F11 and Alt+Enter
// (where no window manager makes it fullscreen, a borderless window covers the display instead).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/CanvasSpace.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/WindowPlacement.h"

namespace tw {

class Camera;
class ImageStore;
class Resources;
class SdlFonts;

class SdlDisplay {
 public:
  // nullptr (with a log line) when no window or renderer can be made. The window opens centred at width x
  // height points, or with the placement of an earlier run: its size and maximised state, and its position
  // when a connected display still shows it. It draws with the renderer `renderer` chooses once the window
  // is up (logged), SDL's default when none is named or the named one cannot be made.
  static std::unique_ptr<SdlDisplay> OpenWindow(const std::string& title, int width, int height,
                                                const ImageStore& images, const Resources* resources,
                                                const std::optional<WindowPlacement>& placement = std::nullopt,
                                                const std::function<RendererChoice()>& renderer = {});
  static std::unique_ptr<SdlDisplay> OpenHeadless(int width, int height, const ImageStore& images,
                                                  const Resources* resources);
  ~SdlDisplay();
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  bool Windowed() const;
  bool VSync() const;  // presenting waits for the screen's refresh
  bool Shown() const;  // false while the window is minimised, hidden or in the background (nothing to draw)
  int Width() const;   // drawing pixels
  int Height() const;
  CanvasSpace Space() const { return CanvasSpace::ForWindow(static_cast<float>(Width()), static_cast<float>(Height())); }
  // Headless: a new picture size. Window: asks the window to take that size.
  void Resize(int width, int height);

  // Window: its normal size and position (as before it was maximised or made fullscreen) and whether it is
  // maximised, to be stored for the next run. Headless: the picture size and no position.
  WindowPlacement Placement() const;
  // Desktop fullscreen (the window covers its display at the desktop's resolution). Headless: never.
  bool Fullscreen() const;
  void SetFullscreen(bool on);
  // True holds the screen saver off (while a level is played); false lets it run, as the window starts.
  void KeepScreenAwake(bool on);
  // Puts the text on the desktop's clipboard; false headless or when the desktop refused it.
  bool SetClipboardText(const std::string& text);
  bool ScreenAwake() const;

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
  // Every pixel of the last frame (before Present) as 0xRRGGBBAA, row by row, for tests.
  std::vector<uint32_t> Pixels();
  // What the painter holds and how it drew, for tests.
  SdlPainter::Stats PainterStats() const;
  // The image files under folder were written anew: they are read again and the window redrawn.
  void ReloadImages(std::string_view folder);

  SdlFonts& Fonts();

 private:
  SdlDisplay();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tw
