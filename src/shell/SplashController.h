#pragma once
// The start screen: the title and a progress bar for 4.5 seconds, then the game's pages are built step by
// step (faces, sounds, the board pool, the pages). The bar fills its first part with the waiting time and
// the rest with the work, full at the hand-over. When the last step is
// done the splash goes and `loaded` runs (which shows the first page).
#include <functional>
#include <string>
#include <vector>

#include "platform/Routine.h"
#include "platform/Services.h"
#include "platform/ui/Widget.h"

namespace tw {

class Slider;

class SplashController : public Widget {
 public:
  // title: the game's name (shown before any language is applied, so the store's default).
  SplashController(Services services, const std::string& title, std::string name = "Splash");

  Slider* slider = nullptr;

  // The loading work, one step per frame, in order; and what runs once it is all done.
  std::vector<std::function<void()>> loadSteps;
  std::function<void()> loaded;

  static constexpr float kShowSeconds = 4.0f;
  static constexpr float kSwitchDelay = 0.5f;
  // The share of the bar that the splash's own time fills, and how often it moves meanwhile.
  static constexpr float kWaitShare = 0.4f;
  static constexpr float kWaitStep = 0.05f;

  // Starts the splash routine (call once it is under a running world).
  void Begin();
  // The share of the loading work done, 0 to 1.
  float Progress() const;
  // What the bar shows after `waited` seconds of the splash: its time, then the loading work.
  float BarValue(float waited) const;
  bool Done() const { return done_; }

 private:
  Routine Run();
  Routine Load();
  size_t stepsDone_ = 0;
  bool done_ = false;
};

}  // namespace tw
