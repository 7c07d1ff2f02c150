/*
 * Say sets the text, full alpha and a countdown in left_, Update runs the countdown down and
 * starts the fade at its end, and SecondsToNextChange reports the same countdown.
 */
#include "shell/NoticeToast.h"

#include "platform/ui/Label.h"

namespace tw {

NoticeToast::NoticeToast(std::string name) : Image(std::move(name), 0, Color{0.05f, 0.05f, 0.08f, 0.85f}) {
  cornerRadius = 50;
  raycastTarget = false;
  focusable = false;
  WantUpdates();
  label = &AddChild<Label>("Text", "", 50);
  label->Stretch(24);
  label->color = Color::White();
  label->bold = true;
  label->wrap = true;
  label->raycastTarget = false;
  SetActive(false);
}

void NoticeToast::Say(const std::string& text) {
  label->text = text;
  alpha = 1;
  left_ = kShowSeconds;
  SetActive(true);
}

std::string NoticeToast::Showing() const { return ActiveSelf() && alpha > 0 ? label->text : ""; }

double NoticeToast::SecondsToNextChange() const { return left_ > 0 ? left_ : kNoChangeDue; }

void NoticeToast::Update(float dt) {
  if (left_ <= 0) return;
  left_ -= dt;
  // left_ is now zero or below, so later frames return early and the fade starts once per Say.
  if (left_ <= 0) FadeTo(0, kFadeSeconds);
}

}  // namespace tw
