/*
 * Builds the start screen and runs the loading work behind it as two cooperating routines. Run
 * waits out the display time, starts Load and then samples its progress into the bar, while Load
 * runs one step per frame. They share stepsDone_ and done_, so loadSteps and loaded have to be
 * filled in before the work starts.
 */
#include "shell/SplashController.h"

#include <exception>

#include "platform/Images.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace tw {

SplashController::SplashController(Services services, const std::string& title, std::string name)
    : Widget(std::move(name)) {
  Stretch();
  Image& bg = AddChild<Image>("Background", 0, Color{0.05f, 0.28f, 0.2f, 1});
  bg.Stretch();
  if (services.images) {
    bg.image = services.images->Load("BGs/Background_20");
    if (bg.image) {
      bg.color = Color::White();
      bg.coverBox = true;
    }
  }
  Label& caption = AddChild<Label>("Title", title, 200);
  caption.Place({0.5f, 0.5f}, {0, -160}, {1000, 240});
  caption.bold = true;
  caption.color = Color::White();
  slider = &AddChild<Slider>("Progress", 0);
  slider->Place({0.5f, 0.5f}, {0, 200}, {700, 44});
  slider->interactable = false;
  slider->handleColor = {0, 0, 0, 0};
  slider->trackColor = {0, 0, 0, 0.35f};
  slider->fillColor = {0.98f, 0.78f, 0.25f, 1};
}

float SplashController::Progress() const {
  // With no steps there is nothing to divide by, so the bar jumps from 0 to 1 when Load finishes;
  // with 8 steps and 2 done the result is 0.25.
  if (loadSteps.empty()) return done_ ? 1.0f : 0.0f;
  return static_cast<float>(stepsDone_) / static_cast<float>(loadSteps.size());
}

void SplashController::Begin() { StartRoutine(Run()); }

Routine SplashController::Run() {
  co_await Seconds{kShowSeconds};
  co_await Seconds{kSwitchDelay};
  // The work runs on its own routine; the bar looks at it every 0.2 s, as a scene loader would be polled.
  StartRoutine(Load());
  while (!done_) {
    slider->SetValue(Progress(), false);
    co_await Seconds{kBarInterval};
  }
}

Routine SplashController::Load() {
  while (stepsDone_ < loadSteps.size()) {
    try {
      loadSteps[stepsDone_]();
    } catch (const std::exception& e) {
      // One broken step must not keep the player on the splash forever.
      LogLine("Splash", std::string("a loading step failed: ") + e.what());
    }
    // Counted outside the try, so a step that threw is passed over, not retried.
    ++stepsDone_;
    co_await NextFrame{};
  }
  done_ = true;
  // Run's loop may be asleep when done_ turns true and then exits without another update, so the
  // full bar is set here.
  slider->SetValue(1, false);
  if (loaded) loaded();
}

}  // namespace tw
