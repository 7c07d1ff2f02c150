#pragma once
// An overlay panel whose full content is still to come: its title, one line saying so, and a close button.
// The page navigation opens it like any other overlay.
#include <string>

#include "platform/Services.h"
#include "platform/ui/Panel.h"

namespace tw {

class Label;
struct PageTexts;

class OverlayPlaceholder : public Panel {
 public:
  // title: the store field with the panel's title.
  OverlayPlaceholder(std::string name, std::string PageTexts::*title, Services services);
  void ApplyTexts(const PageTexts& texts);
  Label* title = nullptr;
  Label* message = nullptr;

 private:
  std::string PageTexts::*titleText_;
};

}  // namespace tw
