#pragma once
// The game's share sheet: the shared text goes to the clipboard (through the window's hooks, when the front
// end offers them; it is always kept in `shared`, which the automation shows) and a short "Copied" toast says so.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "shell/ShareDialog.h"

namespace tw {

class Label;
class WindowHooks;

class ShareToast : public Image, public ShareSheet {
 public:
  // Becomes ShareDialog's sheet while it exists.
  explicit ShareToast(const std::string& copiedText, std::string name = "CopiedToast");
  ~ShareToast() override;

  std::string copiedText;
  WindowHooks* window = nullptr;  // the desktop clipboard (null: none)
  std::vector<ShareRequest> shared;
  static constexpr float kFadeSeconds = 1.5f;

  bool Share(const ShareRequest& request) override;
  Label* label = nullptr;
};

}  // namespace tw
