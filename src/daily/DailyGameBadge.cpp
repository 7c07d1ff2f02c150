#include "daily/DailyGameBadge.h"

#include "daily/DailyChallengesController.h"
#include "look/PageStyle.h"
#include "look/PageTexts.h"
#include "look/TextForms.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace tw {

using namespace page_style;

DailyGameBadge::DailyGameBadge(const DailyChallengesController& challenges, const PageTexts& texts,
                               std::string name)
    : Widget(std::move(name)), challenges_(challenges), texts_(texts) {
  raycastTarget = false;
  Image& pill = AddChild<Image>("Pill", 0, Color{0.45f, 0.25f, 0.75f, 0.9f});
  pill.Stretch();
  pill.cornerRadius = 40;
  pill.raycastTarget = false;
  text = &PlaceLabel(*this, "Text", "", 38, {0.5f, 0.5f}, {0, 0}, {-40, -10}, TextAlign::Center, Color::White());
  text->anchorMin = {0, 0};
  text->anchorMax = {1, 1};
  text->bold = true;
  text->wrap = true;
  text->raycastTarget = false;
  WantUpdates();
}

void DailyGameBadge::Follow() {
  // Under the pause button beside the coin counter on a tall screen; under the coin counter, which then
  // sits below the clock on the left, on a wide one.
  if (auto* page = dynamic_cast<Widget*>(Parent())) {
    const Rect r = page->ScreenRect();
    SetOffset(r.w > r.h ? Vec2{60, 800} : Vec2{30, 258});
  }
  const bool daily = challenges_.isFromDailyChallenge;
  alpha = daily ? 1.0f : 0.0f;
  if (!daily) return;
  std::string line = texts_.dailyChallengesText;
  if (challenges_.selectedDate > 0)
    line += "\n" + DayMonthText(texts_, challenges_.selectedDate, challenges_.selectedMonth);
  text->text = line;
}

}  // namespace tw
