#pragma once
// Image handles for sprites and widgets. Images are loaded from resources by path; the drawing backend
// turns them into textures when it first draws them. Works without a display (sizes read from the files).
#include <string>
#include <string_view>

#include "platform/DrawList.h"
#include "platform/base/Math.h"

namespace tw {

class Images {
 public:
  virtual ~Images() = default;
  // The image at resource path "<path>.png" (or "<path>.jpg": an opaque picture may be stored as JPEG, as the
  // browser build stores the backgrounds); the same id for the same path; 0 (with one log line) when missing.
  virtual ImageId Load(std::string_view path) = 0;
  // The image's name: the file name without folder and extension ("animals_7"); "" for 0.
  virtual std::string Name(ImageId id) const = 0;
  // Pixel size; (0, 0) for 0.
  virtual Vec2 Size(ImageId id) const = 0;
};

}  // namespace tw
