#pragma once
// A short message over everything that says why a tap did nothing the player could see (a page that could
// not be opened, a level that cannot be played): it shows for a few seconds and fades.
#include <string>

#include "platform/ui/Image.h"

namespace tw {

class Label;

class NoticeToast : public Image {
 public:
  explicit NoticeToast(std::string name = "Notice");

  static constexpr float kShowSeconds = 2.5f;
  static constexpr float kFadeSeconds = 0.6f;
  Label* label = nullptr;

  // Shows the text (in place of one still showing).
  void Say(const std::string& text);
  // The text on screen, "" once it has faded.
  std::string Showing() const;

  void Update(float dt) override;
  // The fade starts by time alone: the window loop wakes for it.
  double SecondsToNextChange() const override;

 private:
  float left_ = 0;
};

}  // namespace tw
