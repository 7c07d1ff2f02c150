#pragma once
// One switch of the settings panel: its caption and an on/off switch. A click flips the display and reports
// to the settings, which then set the display to the stored value.
#include <string>

#include "platform/ui/Widget.h"
#include "shell/SettingsDelegate.h"

namespace tw {

class Label;
class Toggle;

class SettingsToggle : public Widget {
 public:
  // name: which setting it shows ("Music", "Sound", "AutoZoom" or "FreeTiles").
  SettingsToggle(std::string name, const std::string& caption, ImageId onImage, ImageId offImage);

  bool isToggle = true;  // the state last displayed or told
  Toggle* button = nullptr;
  Label* caption = nullptr;
  toggleDelegate* callback = nullptr;

  void SetToggle(bool toggle);
  void OnClickToggleAction();
  void OnEnable() override { isToggle = true; }
};

}  // namespace tw
