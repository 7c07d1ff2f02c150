#pragma once
// Hands a text (and optionally a picture file) to the platform's share sheet. This game's sheet puts the
// text on the clipboard and says so with a short toast; the headless sheet only records what was shared.
#include <functional>
#include <string>
#include <vector>

namespace tw {

struct ShareRequest {
  std::string text;
  std::string filePath;  // empty: text only
  bool chooser = false;  // a chooser titled `title`
  std::string title;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // False when nothing could be shared.
  virtual bool Share(const ShareRequest& request) = 0;
};

class RecordingShareSheet : public ShareSheet {
 public:
  bool Share(const ShareRequest& request) override;
  std::vector<ShareRequest> shared;
};

// The text goes to the clipboard (setClipboard; the title and the picture have nowhere to go there).
class ClipboardShareSheet : public ShareSheet {
 public:
  bool Share(const ShareRequest& request) override;
  std::function<bool(const std::string& text)> setClipboard;
  std::function<void()> copied;  // after a successful copy: the "Copied" toast
};

class ShareDialog {
 public:
  // The sheet in use (none: sharing does nothing, with a log line).
  static ShareSheet* sheet;
  static bool ShareText(const std::string& shareText, bool showShareDialogBox, const std::string& shareDialogBoxText);
  static bool ShareScreenshotAndText(const std::string& shareText, const std::string& filePath,
                                     bool showShareDialogBox, const std::string& shareDialogBoxText);
};

}  // namespace tw
