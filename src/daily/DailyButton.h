#pragma once
// One day of the seven-day reward track: open or not, claimed or not, its reveal (a cover that fades away
// the first time an open day is shown) and the double-reward badge after a watched break.
#include <vector>

#include "platform/ui/Button.h"

namespace tw {

class Label;
class Preferences;

class DailyButonDelegate {
 public:
  virtual ~DailyButonDelegate() = default;
  virtual void OnClickDailyAction(int index, int multiplier) = 0;
  // A day not open yet was tapped: the owner says when it opens.
  virtual void OnClickLockedDay(int index) = 0;
};

class DailyButton : public Button {
 public:
  DailyButton(int day, Preferences* prefs, Images* images, std::string name);

  int levelIndex = 0;
  Widget* checkmark = nullptr;
  DailyButonDelegate* callback = nullptr;
  bool isEnabled = false;
  bool isClaimed = false;
  std::vector<Image*> images;
  std::vector<Label*> texts;  // item 0 is the caption
  Widget* twoXIndicator = nullptr;
  Widget* revealAnimation = nullptr;
  Image* blackScreen = nullptr;
  bool isAlreadyShown = false;
  Label* rewardText = nullptr;  // what the day gives, under the caption

  // The word before the day number ("Day").
  std::string dayCaption = "Day\u00A0<day>";  // the caption, "<day>" standing for the day number

  void Intialize(DailyButonDelegate* callbackIn);
  void OnClickAction();
  void SetEnabled(bool bEnable, bool bClaimed);
  void ResetShown();
  void Enable2XIndicator(bool bEnable);

  void OnEnable() override;

 private:
  std::string ShownKey() const;
  Preferences* prefs_;
  TweenHandle reveal_;
};

}  // namespace tw
