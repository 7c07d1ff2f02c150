/*
 * Carries out what the pages, panels and features ask of the shell by forwarding each call to the
 * part that does the work: navigation, audio, the game page, the coin label or the widget tree.
 * The links keep no state of their own here and look the parts up through the shell at each call.
 * Audio, the coin label and the language manager are optional, and calls to them are skipped when
 * null. The navigation and the game page are used untested, so they must be in place before a link
 * that needs them is called.
 */
#include "shell/ShellLinks.h"

#include "board/GameController.h"
#include "language/LanguageManager.h"
#include "progress/CoinLabel.h"
#include "services/RewardedAdService.h"
#include "platform/Images.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "shell/AudioProvider.h"
#include "shell/Background.h"
#include "shell/GameContext.h"
#include "shell/GamePageHud.h"
#include "shell/GamePageFlow.h"
#include "shell/GamePageNavController.h"
#include "shell/GameSetup.h"
#include "shell/GameShell.h"

namespace tw {

void ShellPageLinks::NextPage() { shell_.nav->NexPageAction(); }

void ShellPageLinks::Back() { shell_.nav->BackAction(); }

void ShellPageLinks::OpenStore() { shell_.nav->EnableStorePanel(); }

void ShellPageLinks::ApplyTexts() {
  // Loading the language again is what brings the texts up to date; no label is touched here.
  if (shell_.language) shell_.language->LoadLanguage();
}

void ShellPageLinks::RefreshCoins() {
  if (shell_.coinLabel) shell_.coinLabel->Refresh();
}

void ShellPageLinks::PlayMenuMusic() {
  // Does nothing while music is already playing, so coming back to a menu does not start the track
  // over. The last argument makes it loop.
  if (audio_ && !audio_->isPlaying) audio_->PlayEffectMusic("menu_background", 1, 1, true);
}

// ------------------------------------------------------------------------------------------------ daily

void ShellDailyLinks::PlayEffect(const std::string& name) {
  if (audio_) audio_->PlayEffectSound(name, 1, 1, false);
}

// Daily events have no level to name, so the flow gets an empty text and 0 with the event.
void ShellDailyLinks::Report(const std::string& event) { shell_.gamePage->flow->Report(event, "", 0); }

void ShellDailyLinks::GoToPage(const std::string& page) { shell_.nav->GoToPageAction(page); }

void ShellDailyLinks::OpenRewardPanel() { shell_.nav->EnableReward(); }

void ShellDailyLinks::RefreshCoins() {
  if (shell_.coinLabel) shell_.coinLabel->Refresh();
}

// Searched by name at each call instead of being kept, so the caller must be ready for null when
// no such widget is found.
RewardedAds* ShellDailyLinks::Ads() { return shell_.FindAs<RewardedAdService>("RewardedAds"); }

// ------------------------------------------------------------------------------------------------ store

bool ShellStoreLinks::GamePageShown() const { return shell_.nav->GetActivePage() == "GamePage"; }

void ShellStoreLinks::Report(const std::string& event) { shell_.gamePage->flow->Report(event, "", 0); }

void ShellStoreLinks::PlayEffect(const std::string& name) {
  if (audio_) audio_->PlayEffectSound(name, 1, 1, false);
}

// The caller chooses whether the track loops, unlike the language panel's PlayMusic, which always
// loops.
void ShellStoreLinks::PlayMusic(const std::string& name, bool loop) {
  if (audio_) audio_->PlayEffectMusic(name, 1, 1, loop);
}

void ShellStoreLinks::StopSound(const std::string& name) {
  if (audio_) audio_->StopEffect(name);
}

void ShellStoreLinks::StopOneShots() {
  if (audio_) audio_->StopCurrentOneShotEffect();
}

void ShellStoreLinks::RefreshCoins() {
  if (shell_.coinLabel) shell_.coinLabel->Refresh();
}

// ------------------------------------------------------------------------------------------------ boosters

void ShellBoosterLinks::OpenStore() { shell_.nav->EnableStorePanel(); }

void ShellBoosterLinks::RefreshCoins() {
  if (shell_.coinLabel) shell_.coinLabel->Refresh();
}

// ------------------------------------------------------------------------------------------------ coin counter

std::string ShellCoinLabelLinks::ActivePage() const { return shell_.nav->GetActivePage(); }

// Only the topmost panel counts. With no panel open the answer is false, and the hint and shuffle
// panels do not count as covering; any other panel on top gives true.
bool ShellCoinLabelLinks::Covered() const {
  const Panel* top = context_.canvas.TopmostPanel();
  const GamePageHud* hud = shell_.gamePage->hud;
  return top && top != hud->hintPanel && top != hud->shufflePanel;
}

// ------------------------------------------------------------------------------------------------ how to play

void ShellHowToPlayLinks::GoToPage(const std::string& page) { shell_.nav->GoToPageAction(page); }

void ShellHowToPlayLinks::PlayEffect(const std::string& effect) {
  if (audio_) audio_->PlayEffectSound(effect, 1, 1, false);
}

void ShellHowToPlayLinks::SetBoardBackground(const std::string& name) {
  // The picture is found by its path in the world, so this name must match the widget's. Without
  // the picture or an image store the board keeps what it shows.
  auto* picture = context_.world.Root().FindAs<Image>("BackgroundCanvas/Background");
  Images* images = context_.services.images;
  if (!picture || !images) return;
  // A load that gives 0 leaves the old picture in place, so an unknown name does not blank the
  // background.
  if (const ImageId id = images->Load("BGs/" + name)) picture->image = id;
}

void ShellHowToPlayLinks::AnimateBackground(bool running) {
  // The animator is a separate widget from the picture above, so changing the image neither starts
  // nor stops the movement. Without an animator the call has no effect.
  auto* background = context_.world.Root().FindAs<Background>("BackgroundCanvas/BackgroundAnimator");
  if (!background) return;
  if (running) background->StartAnimation();
  else background->StopAnimation();
}

// ------------------------------------------------------------------------------------------------ language

bool ShellLanguagePanelLinks::GamePageShown() const { return shell_.nav->GetActivePage() == "GamePage"; }

void ShellLanguagePanelLinks::StopOneShots() {
  if (audio_) audio_->StopCurrentOneShotEffect();
}

void ShellLanguagePanelLinks::StopSound(const std::string& name) {
  if (audio_) audio_->StopEffect(name);
}

void ShellLanguagePanelLinks::PlayMusic(const std::string& name) {
  if (audio_) audio_->PlayEffectMusic(name, 1, 1, true);
}

// The hold is taken under a name, and ReleaseTimer must pass the same one to end it; change both
// together, or the timer stays held after the panel closes.
void ShellLanguagePanelLinks::HoldTimer() { shell_.gamePage->gameController->timerHolds.Hold("LanguagePanel"); }

void ShellLanguagePanelLinks::ReleaseTimer() { shell_.gamePage->gameController->timerHolds.Release("LanguagePanel"); }

// ------------------------------------------------------------------------------------------------ settings

bool ShellSettingsLinks::GamePageShown() const { return shell_.nav->GetActivePage() == "GamePage"; }

// Like the other settings links, this passes straight to the navigation, which owns the pages and
// panels; the settings only say where to go.
void ShellSettingsLinks::GoToPage(const std::string& page) { shell_.nav->GoToPageAction(page); }

void ShellSettingsLinks::OpenLanguage() { shell_.nav->EnableLanguage(); }

void ShellSettingsLinks::OpenRating() { shell_.nav->EnableRatiingPanel(); }

}  // namespace tw
