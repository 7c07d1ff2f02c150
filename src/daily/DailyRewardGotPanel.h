#pragma once
// The message of a reward day: what it gives, and the choice to collect it or to double it with a break.
#include "platform/ui/Panel.h"

namespace tw {

class Button;
class Images;
class Label;
struct PageTexts;

class DailyRewardGotDelegate {
 public:
  virtual ~DailyRewardGotDelegate() = default;
  virtual void CollectRewardAction(int hints, int shuffles, int coins) = 0;
  virtual void RewardAction(int hints, int shuffles, int coins) = 0;
};

class DailyRewardGotPanel : public Panel {
 public:
  DailyRewardGotPanel(const PageTexts& texts, Images* images, std::string name = "DailyRewardGotPanel");

  Label* gotText = nullptr;
  Label* congratulationText = nullptr;
  DailyRewardGotDelegate* callback = nullptr;
  int selectedhints = 0;
  int selectedshuffles = 0;
  int selectedcoins = 0;
  Button* collectButton = nullptr;
  Button* doubleButton = nullptr;
  Button* closeButton = nullptr;

  // Played by every button of the message.
  std::function<void()> playClick;

  void GotRewardTextAction(int hints, int shuffles, int coins);
  void CloseAction();
  void CollectButtonAction();
  void RewardTwoAction();
  void ApplyTexts();

 private:
  void Click() const {
    if (playClick) playClick();
  }
  const PageTexts& texts_;
};

}  // namespace tw
