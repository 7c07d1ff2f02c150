/*
 * Runs the celebration from its opening to a single hand-over to the callback. Shown starts the
 * fireworks, music and title, then two timelines side by side: the banner's drop and the wait that
 * ends in DeActivatePanel. Hidden stops both and hands over itself if the wait was cut short while
 * the parent is still active. handedOver_ ties these paths together, so one showing reports at
 * most once.
 */
#include "progress/GameComletedPanelController.h"

#include "board/LevelEndDelegates.h"
#include "platform/Images.h"
#include "platform/World.h"
#include "platform/base/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParticleEffect.h"
#include "look/PageStyle.h"

namespace tw {

using namespace page_style;

namespace {

constexpr Vec2 kBanner{900, 360};
// Offsets grow downwards: -80 rests a little above the middle.
constexpr float kBannerRest = -80;     // the banner's resting offset from the middle of the canvas
constexpr float kBannerStart = -1400;  // above the canvas
constexpr float kBannerDrop = 0.6f;

}  // namespace

GameComletedPanelController::GameComletedPanelController(Services services, LevelEndLinks& links, std::string name)
    : Panel(std::move(name)), links(links), services_(services) {
  fireworksParticle = &panelObject->AddChild<ParticleEffect>("Fireworks", ParticleEffect::Style::Fireworks, 23);
  fireworksParticle->Stretch();
  fireworksParticle->raycastTarget = false;
  fireworksParticle->emissionScale = 1.5f;
  fireworksParticle->SetActive(false);

  // Empty markers: only their positions are used, as the two ends of the drop. They share the
  // banner's anchor, so their local positions can be given to it directly.
  centerTransform = &panelObject->AddChild<Widget>("BannerRest");
  centerTransform->Place({0.5f, 0.5f}, {0, kBannerRest}, {0, 0});
  centerTransform->raycastTarget = false;
  intialTransform = &panelObject->AddChild<Widget>("BannerStart");
  intialTransform->Place({0.5f, 0.5f}, {0, kBannerStart}, {0, 0});
  intialTransform->raycastTarget = false;

  Image& banner = panelObject->AddChild<Image>("Banner");
  banner.SetNineSlice(Load(services.images, "UI/panel"), Color{0.2f, 0.16f, 0.3f, 1}, 60, 40);
  banner.Place({0.5f, 0.5f}, {0, kBannerStart}, kBanner);
  banner.raycastTarget = false;
  wallObject = &banner;
  // The stars are the reward panel's to show: the banner carries only the cheer.
  title = &PlaceLabel(banner, "Title", "", 120, {0.5f, 0}, {0, 70}, {kBanner.x - 120, 170});
  title->bold = true;
  title->color = kGold;
  subtitle = &PlaceLabel(banner, "Subtitle", "", 60, {0.5f, 0}, {0, 240}, {kBanner.x - 160, 90},
                         TextAlign::Center, kMuted);
  ApplyTexts(PageTexts{});
}

// Sets the current title again, so a change of language during a showing reaches it too. Before
// the first showing nothing is picked and the title stays empty.
void GameComletedPanelController::ApplyTexts(const PageTexts& texts) {
  texts_ = texts;
  subtitle->text = texts.levelCompletedText;
  if (!picked_.empty()) LanguageSet(picked_);
}

// The keys must match completedAsserts letter for letter; they are identifiers, and the displayed
// words come from texts_.
void GameComletedPanelController::LanguageSet(const std::string& text) {
  if (text == "Congrats") title->text = texts_.congratsText;
  else if (text == "Awesome") title->text = texts_.awesomeText;
  else if (text == "Well Done") title->text = texts_.welldoneText;
  else if (text == "Great job") title->text = texts_.greatJobText;
}

void GameComletedPanelController::Shown() {
  handedOver_ = false;
  fireworksParticle->SetActive(true);
  fireworksParticle->Play();
  links.StopSound("game_background");
  links.PlayMusic("fireworks", false);
  // The pick indexes four keys, so it must stay within 0 to 3. Without a random source it is 0,
  // "Congrats".
  const int pick = services_.random ? services_.random->Range(0, 4) : 0;
  picked_ = completedAsserts[static_cast<size_t>(pick)];
  LanguageSet(picked_);

  World* world = GetWorld();
  // Without a world there are no tweens, so neither the drop nor the timed hand-over starts.
  if (!world) return;
  // A move left from an earlier showing would pull the banner against the new one.
  bannerMove_.Kill();
  wallObject->localPosition = intialTransform->localPosition;
  bannerMove_ = world->Tweens().LocalMove(*wallObject, centerTransform->localPosition, kBannerDrop);
  bannerMove_.SetEase(Ease::OutBack);
  sequence.Kill();
  sequence = world->Tweens().NewSequence();
  // The wait begins together with the drop, not after it: of the 5 seconds, 0.6 go to the fall and
  // about 4.4 remain with the banner at rest.
  sequence.AppendInterval(kShowSeconds);
  sequence.AppendCallback([this] { DeActivatePanel(); });
}

void GameComletedPanelController::Hidden() {
  // Killed first, so the timed hand-over cannot fire once the panel is closed.
  sequence.Kill();
  bannerMove_.Kill();
  fireworksParticle->Stop(true);
  fireworksParticle->SetActive(false);
  wallObject->localPosition = intialTransform->localPosition;
  // Closed by the player before its time: on to the reward now. A page being hidden takes its panels with
  // it, and a new level's load closes this one after the board was cleared; the game page ignores that one.
  if (!handedOver_ && Parent() && Parent()->ActiveInHierarchy()) DeActivatePanel();
}

void GameComletedPanelController::DeActivatePanel() {
  if (handedOver_) return;
  // Set before the callback, which may hide this panel: Hidden then finds the hand-over done and
  // does not repeat it.
  handedOver_ = true;
  if (callback) callback->GameCompletionAction();
}

}  // namespace tw
