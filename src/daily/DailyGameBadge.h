#pragma once
// The line on the game page that marks a daily challenge and names its day ("Daily challenge 5 March");
// faded out for every other level.
#include "platform/ui/Widget.h"

namespace tw {

class DailyChallengesController;
class Label;
struct PageTexts;

class DailyGameBadge : public Widget {
 public:
  DailyGameBadge(const DailyChallengesController& challenges, const PageTexts& texts,
                 std::string name = "DailyBadge");

  Label* text = nullptr;

  void OnEnable() override { Follow(); }
  void Update(float) override { Follow(); }

 private:
  void Follow();
  const DailyChallengesController& challenges_;
  const PageTexts& texts_;
};

}  // namespace tw
