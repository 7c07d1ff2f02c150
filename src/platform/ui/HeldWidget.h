#pragma once
// A widget kept across frames without owning it (the press, the focus): Get() turns null once the widget is
// destroyed or switched off, so a page may rebuild or hide its widgets at any time.
#include <memory>

#include "platform/ui/Widget.h"

namespace tw {

struct HeldWidget {
  Widget* widget = nullptr;
  std::weak_ptr<int> life;
  Widget* Get() const { return widget && !life.expired() && widget->ActiveInHierarchy() ? widget : nullptr; }
  void Set(Widget* w) {
    widget = w;
    life = w ? w->LifeToken() : std::weak_ptr<int>{};
  }
};

}  // namespace tw
