/*
 * Passes each share request to the single sheet held in a static pointer and returns that sheet's
 * answer. Text-only sharing takes the picture route with an empty file path, so the check for a
 * missing sheet stands in one place.
 */
#include "shell/ShareDialog.h"

#include "platform/Log.h"

namespace tw {

// Not owned: a sheet that sets itself here must take itself out before it is destroyed, as
// ShareToast does.
ShareSheet* ShareDialog::sheet = nullptr;

bool RecordingShareSheet::Share(const ShareRequest& request) {
  shared.push_back(request);
  return true;
}

bool ShareDialog::ShareText(const std::string& shareText, bool showShareDialogBox,
                            const std::string& shareDialogBoxText) {
  return ShareScreenshotAndText(shareText, "", showShareDialogBox, shareDialogBoxText);
}

bool ShareDialog::ShareScreenshotAndText(const std::string& shareText, const std::string& filePath,
                                         bool showShareDialogBox, const std::string& shareDialogBoxText) {
  if (!sheet) {
    LogWarning("ShareDialog", "no share sheet; nothing shared");
    return false;
  }
  return sheet->Share(ShareRequest{shareText, filePath, showShareDialogBox, shareDialogBoxText});
}

}  // namespace tw
