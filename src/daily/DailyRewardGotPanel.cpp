/*
 * Shows what an opened reward day gives and passes the player's choice to the delegate.
 * GotRewardTextAction stores the three amounts, and both paying buttons hand over those same
 * numbers, so the player is paid what the message said even when the amounts were drawn at random.
 * The callback does the paying. Each button plays the click first and hides the panel last.
 */
#include "daily/DailyRewardGotPanel.h"

#include "daily/DailyRewardTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "look/PageStyle.h"
#include "look/PageTexts.h"

namespace tw {

using namespace page_style;

namespace {

constexpr Vec2 kBoxSize{page_style::kNarrowCardWidth, 820};

Button& Action(Widget& box, Images* images, const std::string& name, const std::string& art, Color fallback,
               float x) {
  const ImageId picture = Load(images, art);
  Button& b = AddLabelButton(box, name, picture, fallback, {.plainRadius = 0});
  b.Place({0.5f, 1}, {x, -60}, {360, 140});
  // The handlers play the click through playClick, so the button's own stays off.
  b.playClickSound = false;
  return b;
}

}  // namespace

DailyRewardGotPanel::DailyRewardGotPanel(const PageTexts& texts, Images* images, std::string name)
    : Panel(std::move(name)), texts_(texts) {
  Image& box = panelObject->AddChild<Image>("Body").SetNineSlice(Load(images, "UI/panel"),
                                                                  Color{0.2f, 0.16f, 0.3f, 1}, 60, 40);
  box.Place({0.5f, 0.5f}, {0, 0}, kBoxSize);
  congratulationText = &PlaceLabel(box, "Title", texts.congralutionsText, 74, {0.5f, 0}, {0, 70},
                                   {kBoxSize.x - 200, 110});
  congratulationText->bold = true;
  gotText = &PlaceLabel(box, "Message", "", 56, {0.5f, 0}, {0, 240}, {kBoxSize.x - 120, 300}, TextAlign::Center,
                        kMuted);
  gotText->wrap = true;
  collectButton = &Action(box, images, "Collect", "UI/button_green", Color{0.3f, 0.65f, 0.35f, 1}, -195);
  collectButton->onClick = [this] { CollectButtonAction(); };
  doubleButton = &Action(box, images, "Double", "UI/button_purple", Color{0.45f, 0.3f, 0.75f, 1}, 195);
  doubleButton->onClick = [this] { RewardTwoAction(); };
  closeButton = &AddCloseButton(box, images);
  closeButton->playClickSound = false;
  closeButton->onClick = [this] { CloseAction(); };
  ApplyTexts();
}

void DailyRewardGotPanel::ApplyTexts() {
  congratulationText->text = texts_.congralutionsText;
  collectButton->FindAs<Label>("Text")->text = texts_.collectText;
  doubleButton->FindAs<Label>("Text")->text = texts_.claimText + " x2";
  // Rebuilt from the stored amounts, so new texts keep the reward on show; in the constructor
  // these are still 0, which gives the text for no reward.
  gotText->text = RewardMessage(texts_, {selectedhints, selectedshuffles, selectedcoins});
}

void DailyRewardGotPanel::GotRewardTextAction(int hints, int shuffles, int coins) {
  selectedhints = hints;
  selectedshuffles = shuffles;
  selectedcoins = coins;
  congratulationText->text = texts_.congralutionsText;
  gotText->text = RewardMessage(texts_, {hints, shuffles, coins});
}

// Leaves the callback out, so the day stays unclaimed; opening it again draws a new amount for
// days 4 and 6.
void DailyRewardGotPanel::CloseAction() {
  Click();
  Hide();
}

void DailyRewardGotPanel::CollectButtonAction() {
  Click();
  if (callback) callback->CollectRewardAction(selectedhints, selectedshuffles, selectedcoins);
  Hide();
}

void DailyRewardGotPanel::RewardTwoAction() {
  Click();
  // The amounts go over undoubled: 3 hints are passed as 3, and the controller's multiplier of 2
  // makes them 6.
  if (callback) callback->RewardAction(selectedhints, selectedshuffles, selectedcoins);
  Hide();
}

}  // namespace tw
