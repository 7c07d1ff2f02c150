/*
 * Keeps the active flags of the widgets in pages as the only record of the current page, with no
 * index beside them. A move by name hides every page and then shows the first match, while a move
 * by position finds an active page and hands over to its neighbour. The overlays go through Open,
 * which skips an empty slot, and a hook runs after its panel is shown, so it can count on the
 * panel being up. The first controller to register holds the static instance until it is
 * destroyed.
 */
#include "shell/GamePageNavController.h"

#include "board/GameController.h"
#include "platform/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "shell/AudioProvider.h"

namespace tw {

GamePageNavController* GamePageNavController::instance = nullptr;

GamePageNavController::GamePageNavController(AudioProvider* audio, std::string name)
    : SceneObject(std::move(name)), audio_(audio) {}

GamePageNavController::~GamePageNavController() {
  // Only the registered controller clears the pointer; the end of another one must leave the
  // registration alone.
  if (instance == this) instance = nullptr;
}

void GamePageNavController::RegisterAndBuildBoard() {
  if (instance) return;  // a later controller does nothing
  instance = this;
  if (gameController) gameController->CreateLayers();
}

void GamePageNavController::PlayClick() const {
  if (audio_) audio_->PlayEffectSound("button", 1, 1, false);
}

void GamePageNavController::Open(Panel* panel) const {
  if (panel) panel->Show();
}

void GamePageNavController::GoToPageAction(const std::string& pageName) {
  PlayClick();
  for (Widget* page : pages) page->SetActive(false);
  // This runs before the name is looked up, so the menu music restarts for an unknown name too.
  if (pageName != "GamePage" && audio_) {
    audio_->StopEffect("game_background");
    audio_->StopEffect("menu_background");
    audio_->StopCurrentOneShotEffect();
    audio_->PlayEffectMusic("menu_background", 1, 1, true);
  }
  for (Widget* page : pages) {
    if (page->Name() == pageName) {
      page->SetActive(true);
      return;
    }
  }
  LogError("GamePageNavController", "no page named \"" + pageName + "\"; every page is hidden");
}

void GamePageNavController::NexPageAction() {
  PlayClick();
  // Writing i + 1 < size() keeps an empty list from wrapping below zero. With five pages i stops
  // at 3, so on the last page only the click is heard.
  for (size_t i = 0; i + 1 < pages.size(); ++i) {
    if (pages[i]->ActiveSelf()) {
      pages[i]->SetActive(false);
      pages[i + 1]->SetActive(true);
      return;
    }
  }
}

void GamePageNavController::BackAction() {
  PlayClick();
  // Starts at 1 because the first page has nothing before it. With page 2 active, page 1 is shown
  // and then page 2 hidden.
  for (size_t i = 1; i < pages.size(); ++i) {
    if (pages[i]->ActiveSelf()) {
      pages[i - 1]->SetActive(true);
      pages[i]->SetActive(false);
      return;
    }
  }
}

std::string GamePageNavController::GetActivePage() const {
  for (const Widget* page : pages)
    if (page->ActiveSelf()) return page->Name();
  return "";
}

void GamePageNavController::EnableSettings() {
  PlayClick();
  // The board is saved, but the continue flag stays clear: the next level start (a restart, the next level)
  // must deal its own board, and a new face set re-skins the running board directly.
  if (gameController && gameController->ActiveInHierarchy() && GetActivePage() == "GamePage" &&
      hooks.saveGameInProgress)
    hooks.saveGameInProgress();
  Open(settingsPanel);
  if (hooks.settingsOpened) hooks.settingsOpened();
}

void GamePageNavController::EnablePause() {
  PlayClick();
  Open(pausePanel);
}

void GamePageNavController::EnableDaily() {
  PlayClick();
  Open(dailyChallengePanel);
  if (hooks.dailyOpened) hooks.dailyOpened();
}

void GamePageNavController::EnableStorePanel() {
  PlayClick();
  Open(inStorePanel);
}

void GamePageNavController::EnableReward() {
  PlayClick();
  // The daily reward panel grows from its own scale; its base does the tween when shown.
  Open(dailyRewardPanel);
  if (hooks.rewardOpened) hooks.rewardOpened();
}

void GamePageNavController::EnableLanguage() {
  PlayClick();
  Open(languagePanel);
}

void GamePageNavController::EnableRatiingPanel() { Open(rattingPanel); }

std::vector<Panel*> GamePageNavController::OpenOverlays() const {
  std::vector<Panel*> out;
  // The result follows the order of this list, not the order in which the panels were opened.
  for (Panel* p : {settingsPanel, pausePanel, dailyChallengePanel, inStorePanel, dailyRewardPanel, languagePanel,
                   rattingPanel})
    if (p && p->IsShown()) out.push_back(p);
  return out;
}

}  // namespace tw
