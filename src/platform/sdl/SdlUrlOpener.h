#pragma once
// Opens web addresses with the system's handler, through SDL.
#include "platform/UrlOpener.h"

namespace tw {

class SdlUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override;
};

}  // namespace tw
