#pragma once
// The how-to-play page a first-time player meets before the first game: the rules in a few lines, then
// either the first level (Welcome 1) or straight to the categories.
#include <functional>
#include <string>

#include "platform/Services.h"
#include "platform/ui/Widget.h"

namespace tw {

class Button;
class DataController;
class Label;
struct PageTexts;

class HowToPlayPage : public Widget {
 public:
  HowToPlayPage(DataController& data, Services services, std::string name = "HowtoPlayPage");

  Button* playButton = nullptr;
  Button* skipButton = nullptr;
  // Where the buttons lead (the page navigation): the game page, and the categories page.
  std::function<void()> toGamePage;
  std::function<void()> toCategories;

  // Writes the texts from the store.
  void ApplyTexts(const PageTexts& texts);

  // Selects Welcome 1 in memory, as the tutorial does (the player's own choice stays stored), and plays it.
  void PlayAction();
  void SkipAction();

 private:
  DataController& data_;
  Label* title_ = nullptr;
  Label* rules_[3] = {};
};

}  // namespace tw
