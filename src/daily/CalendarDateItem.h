#pragma once
// One day cell of the challenge calendar: its day number, its looks (dimmed, choosable, chosen, won with a
// crown) and the tap that chooses its date.
#include <functional>
#include <string>

#include "platform/ui/Button.h"

namespace tw {

class Label;

class CalendarDateItem : public Button {
 public:
  CalendarDateItem(std::string name, ImageId cellArt, ImageId crownArt);

  bool isEnabled = true;
  Image* bgImage = nullptr;
  Color selectedColorText{1, 1, 1, 1};  // white on the purple cell of the chosen day
  Image* crownImage = nullptr;
  Label* dayText = nullptr;

  // The cell's date was chosen: its day number and the cell (the calendar passes it on to the challenges).
  std::function<void(int day, CalendarDateItem& item)> chosen;
  std::function<void()> playClick;
  // A tap on a dimmed day, one whose challenge is not open yet.
  std::function<void()> refused;

  // The day number written on the cell (0 when it holds none).
  int Day() const;
  void SetDay(int day);

  void OnDateItemClick();
  void SetDateAction();
  void EnableDate();
  void DisableDate();
  void ResetDate();
  void SetPlayed(bool isplayed);

  bool Chosen() const { return chosen_; }
  bool Won() const;

 private:
  void SetDayColor(Color c);
  bool chosen_ = false;
};

}  // namespace tw
