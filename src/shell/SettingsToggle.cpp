/*
 * Builds a settings row from a caption and a switch at its right end, and turns a change of the
 * switch into a report to the callback. The state that counts is isToggle, not the switch's own
 * value: a click flips isToggle, writes it back to the switch and then reports it with the
 * widget's name.
 */
#include "shell/SettingsToggle.h"

#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "look/PageStyle.h"

namespace tw {

SettingsToggle::SettingsToggle(std::string name, const std::string& text, ImageId onImage, ImageId offImage)
    : Widget(std::move(name)) {
  raycastTarget = false;
  caption = &page_style::PlaceLabel(*this, "Caption", text, 52, {0, 0.5f}, {0, 0}, {0, 100}, TextAlign::Left);
  caption->anchorMax = {1, 0.5f};
  // The anchors span the row, so -200 means 200 less than its width, which leaves room for the
  // switch: an 880 wide row gives a 680 wide caption.
  caption->size = {-200, 100};
  button = &AddChild<Toggle>("Switch", true);
  button->Place({1, 0.5f}, {0, 0}, {170, 90});
  button->onImage = onImage;
  button->offImage = offImage;
  button->playClickSound = false;  // the settings play the click
  button->onValueChanged = [this](bool) { OnClickToggleAction(); };
}

void SettingsToggle::SetToggle(bool toggle) {
  isToggle = toggle;
  if (button) button->SetIsOn(toggle, false);
}

void SettingsToggle::OnClickToggleAction() {
  SetToggle(!isToggle);
  if (callback) callback->OnClickAction(isToggle, Name());
}

}  // namespace tw
