/*
 * Keeps one day cell in one of three states through isEnabled and chosen_: dimmed (both false),
 * choosable (only isEnabled) or chosen (only chosen_). The calendar sets the state and the crown;
 * a tap, or the calendar itself, moves a choosable cell to chosen and reports it through the
 * callback.
 */
#include "daily/CalendarDateItem.h"

#include <charconv>

#include "platform/ui/Label.h"

namespace tw {

namespace {
constexpr Color kDayNumber{1, 1, 1, 1};
constexpr Color kCell{0.55f, 0.35f, 0.85f, 1};
}  // namespace

CalendarDateItem::CalendarDateItem(std::string name, ImageId cellArt, ImageId crownArt)
    : Button(std::move(name), 0, Color{0, 0, 0, 0}) {
  playClickSound = false;  // the tap plays it itself, also on a dimmed day
  bgImage = &AddChild<Image>("Background", cellArt, cellArt ? Color::White() : kCell);
  bgImage->Stretch(6);
  bgImage->raycastTarget = false;
  if (!cellArt) bgImage->cornerRadius = 24;
  bgImage->color.a = 0;
  dayText = &AddChild<Label>("Day", "", 50);
  dayText->Stretch();
  dayText->raycastTarget = false;
  dayText->bold = true;
  dayText->color = kDayNumber;
  crownImage = &AddChild<Image>("Crown", crownArt, crownArt ? Color::White() : Color{0.98f, 0.75f, 0.15f, 1});
  crownImage->Stretch(14);
  crownImage->preserveAspect = true;
  crownImage->raycastTarget = false;
  crownImage->SetActive(false);
  onClick = [this] { OnDateItemClick(); };
}

// The label's text is the store of the number; an empty text makes from_chars leave day at its
// initial 0.
int CalendarDateItem::Day() const {
  int day = 0;
  const std::string& t = dayText->text;
  std::from_chars(t.data(), t.data() + t.size(), day);
  return day;
}

void CalendarDateItem::SetDay(int day) { dayText->text = day > 0 ? std::to_string(day) : ""; }

bool CalendarDateItem::Won() const { return crownImage->ActiveSelf(); }

void CalendarDateItem::SetDayColor(Color c) { dayText->color = c; }

void CalendarDateItem::OnDateItemClick() {
  if (playClick) playClick();
  // A tap on the day already chosen gets past this test, but SetDateAction then returns at once,
  // so only the click sound is heard.
  if (!isEnabled && !chosen_) {
    if (refused) refused();
    return;
  }
  SetDateAction();
}

void CalendarDateItem::SetDateAction() {
  if (!isEnabled) return;
  if (!Won()) {
    SetDayColor(selectedColorText);
    bgImage->color.a = 1;
  }
  chosen_ = true;
  isEnabled = false;
  if (chosen) chosen(Day(), *this);
}

void CalendarDateItem::EnableDate() {
  SetDayColor(Faded(kDayNumber, 1));
  isEnabled = true;
  interactable = true;
}

void CalendarDateItem::DisableDate() {
  SetDayColor(Faded(kDayNumber, 100.0f / 255));
  bgImage->color.a = 0;
  isEnabled = false;
  chosen_ = false;
}

void CalendarDateItem::ResetDate() {
  chosen_ = false;
  isEnabled = true;
  // A won cell returns here, so its number is not painted back over the crown.
  if (Won()) return;
  SetDayColor(kDayNumber);
  bgImage->color.a = 0;
}

// With false only the crown changes; the number and background keep the look given by EnableDate
// or DisableDate.
void CalendarDateItem::SetPlayed(bool isplayed) {
  crownImage->SetActive(isplayed);
  if (!isplayed) return;
  dayText->color.a = 0;
  bgImage->color.a = 0;
}

}  // namespace tw
