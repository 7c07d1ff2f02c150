#pragma once
// An overlay panel whose full content is still to come: its title, one line saying so, and a close button.
// The page navigation opens it like any other overlay.
#include <string>

#include "platform/Services.h"
#include "platform/ui/Panel.h"

namespace tw {

class Label;

class OverlayPlaceholder : public Panel {
 public:
  OverlayPlaceholder(std::string name, std::string title, Services services);
  Label* title = nullptr;
  Label* message = nullptr;
};

}  // namespace tw
