#pragma once
// Draws a DrawList with an SDL renderer: canvas items of negative order (backgrounds), then the world quads
// through the camera (sorted by order, higher over lower, tinted), then the other canvas quads and texts
// merged by order, with clipping and nine-slice. With the software renderer a frame that changed in a few
// small places only is drawn in those places, over the last frame the window keeps. Image textures are made
// on first use; rendered strings are kept while they are used and dropped a few seconds after.
#include <memory>
#include <string_view>

#include "platform/CanvasSpace.h"
#include "platform/DrawList.h"

namespace tw {

class Camera;
class ImageStore;
class SdlFonts;

class SdlPainter {
 public:
  // renderer is an SDL_Renderer*; the painter's textures belong to it (destroy the painter first).
  SdlPainter(void* renderer, const ImageStore& images, SdlFonts& fonts);
  ~SdlPainter();
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  void Draw(const DrawList& list, const Camera& camera, const CanvasSpace& space, Color clear);
  // The files whose path starts with folder changed: their pictures are read again when next drawn.
  void Reload(std::string_view folder);
  struct Stats {
    size_t readImageBytes = 0;    // images held as read from their files
    size_t scaledImageBytes = 0;  // their scaled copies kept
    size_t mendedFrames = 0;      // frames where the picture under the controls was mended in places only
    size_t placedFrames = 0;      // frames drawn into the window in the places that changed only
  };
  // What the painter holds and how it drew, for tests.
  Stats GetStats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tw
