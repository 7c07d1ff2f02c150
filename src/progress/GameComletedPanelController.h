#pragma once
// The celebration when the last pair of a level goes: fireworks, the "fireworks" music and one of four
// cheering titles on a banner for 5 seconds; then it hands over to the game page, which shows the reward.
// Closed early (the back key), it hands over at once; closed by a new level or by leaving the page, it does
// not.
#include <array>
#include <string>

#include "platform/Services.h"
#include "platform/Tween.h"
#include "platform/ui/Panel.h"
#include "look/PageTexts.h"
#include "progress/LevelEndLinks.h"

namespace tw {

class GameCompletedDeleagate;
class Label;
class ParticleEffect;

class GameComletedPanelController : public Panel {
 public:
  GameComletedPanelController(Services services, LevelEndLinks& links, std::string name = "GameCompletedPanel");

  static constexpr float kShowSeconds = 5;

  Label* title = nullptr;
  Label* subtitle = nullptr;
  Widget* wallObject = nullptr;        // the banner behind the title
  Widget* centerTransform = nullptr;   // where the banner comes to rest
  Widget* intialTransform = nullptr;   // where it waits, above the box, while the panel is hidden
  Sequence sequence;                   // the 5-second wait
  GameCompletedDeleagate* callback = nullptr;
  std::array<std::string, 4> completedAsserts = {"Congrats", "Awesome", "Well Done", "Great job"};
  ParticleEffect* fireworksParticle = nullptr;

  LevelEndLinks& links;  // the page's music

  void ApplyTexts(const PageTexts& texts);
  // Sets the title to the text of one of the four title keys; any other string changes nothing.
  void LanguageSet(const std::string& text);
  // Hands over to the game page (once per showing).
  void DeActivatePanel();
  // The title key the last showing picked.
  const std::string& PickedTitle() const { return picked_; }

 protected:
  void Shown() override;
  void Hidden() override;

 private:
  Services services_;
  PageTexts texts_;
  std::string picked_;
  TweenHandle bannerMove_;
  bool handedOver_ = false;
};

}  // namespace tw
