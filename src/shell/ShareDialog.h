#pragma once
// Hands a text (and optionally a picture file) to the platform's share sheet. This game's sheet (ShareToast) puts
// the text on the clipboard and says so with a short toast; the recording sheet only keeps what was shared.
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


class ShareDialog {
 public:
  // The sheet in use (none: sharing does nothing, with a log line).
  static ShareSheet* sheet;
  static bool ShareText(const std::string& shareText, bool showShareDialogBox, const std::string& shareDialogBoxText);
  static bool ShareScreenshotAndText(const std::string& shareText, const std::string& filePath,
                                     bool showShareDialogBox, const std::string& shareDialogBoxText);
};

}  // namespace tw
