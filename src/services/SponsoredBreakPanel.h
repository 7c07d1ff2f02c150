#pragma once
// The sponsored break on screen: a full-window panel over everything, showing one of our own cards and a
// countdown of game time, then a close button. Once the countdown is over the reward is earned, however the
// break is closed (its close button, the back key); leaving it before (its skip button, the back key) earns
// nothing. While it shows it
// takes every tap and key, and the host holds the level timer through onShown / onHidden.
#include <functional>
#include <string>

#include "platform/Services.h"
#include "platform/ui/Panel.h"
#include "services/SponsoredBreakCards.h"

namespace tw {

class Button;
class Image;
class Label;
struct PageTexts;

class SponsoredBreakPanel : public Panel {
 public:
  explicit SponsoredBreakPanel(Images* images, std::string name = "SponsoredBreak");

  const PageTexts* texts;  // never null
  Label* heading = nullptr;
  Image* picture = nullptr;
  Label* cardTitle = nullptr;
  Label* cardText = nullptr;
  Label* countdown = nullptr;
  Image* barFill = nullptr;
  Button* skipButton = nullptr;
  Button* closeButton = nullptr;

  // Shows the card with a countdown of the given seconds. When the panel goes, onEarned runs first if the
  // countdown had ended, then onClosed in every case.
  void Begin(const BreakCard& card, float seconds, std::function<void()> onEarned, std::function<void()> onClosed);
  // Drops the callbacks of the break on screen (its ad went away); the panel itself stays until closed.
  void Forget();

  const BreakCard& Card() const { return card_; }
  float SecondsLeft() const { return remaining_; }
  bool CountdownOver() const { return remaining_ <= 0; }

  void Update(float dt) override;

 protected:
  void Hidden() override;

 private:
  void ShowCountdown();
  BreakCard card_;
  float total_ = 0;
  float remaining_ = 0;
  int shownSecond_ = -1;
  std::function<void()> onEarned_;
  std::function<void()> onClosed_;
};

}  // namespace tw
