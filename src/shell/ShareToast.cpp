/*
 * Registers itself as the share sheet on construction, then answers each request by copying the
 * text, recording the request and showing a label that fades out.
 */
#include "shell/ShareToast.h"

#include "platform/ui/Label.h"
#include "shell/GameContext.h"

namespace tw {

ShareToast::ShareToast(const std::string& copied, std::string name)
    : Image(std::move(name), 0, Color{0.05f, 0.05f, 0.08f, 0.8f}), copiedText(copied) {
  cornerRadius = 50;
  raycastTarget = false;
  label = &AddChild<Label>("Text", "", 54);
  label->Stretch();
  label->color = Color::White();
  label->bold = true;
  label->raycastTarget = false;
  focusable = false;
  ShareDialog::sheet = this;
}

ShareToast::~ShareToast() {
  // A newer toast may have taken the place meanwhile; its registration must survive this one's
  // end.
  if (ShareDialog::sheet == this) ShareDialog::sheet = nullptr;
}

bool ShareToast::Share(const ShareRequest& request) {
  // A refused copy ends here, with no record and no toast. Without a window the copy is skipped
  // and the request still counts as shared.
  if (window && !window->SetClipboard(request.text)) return false;
  shared.push_back(request);
  label->text = copiedText;
  SetActive(true);
  // An earlier share's fade may have left alpha at 0, so each share starts again from full.
  alpha = 1;
  FadeTo(0, kFadeSeconds);
  return true;
}

}  // namespace tw
