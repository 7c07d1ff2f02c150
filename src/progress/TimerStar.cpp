/*
 * Swaps a star's picture and its lit flag together; a null image skips only the picture.
 */
#include "progress/TimerStar.h"

#include "platform/ui/Image.h"

namespace tw {

void TimerStar::EnableStar() {
  if (image) image->image = enableImage;
  isEnabled = true;
}

void TimerStar::disableStar() {
  if (image) image->image = disableImage;
  isEnabled = false;
}

}  // namespace tw
