#pragma once
// Shows one page of the game at a time (menu, categories, levels, game board, how-to-play) and opens the
// overlay panels over them. Pages move by name or by one position forward and back; a change to any page but
// the game board restarts the menu music.
#include <functional>
#include <string>
#include <vector>

#include "platform/SceneObject.h"

namespace tw {

class AudioProvider;
class GameController;
class Panel;
class Widget;

class GamePageNavController : public SceneObject {
 public:
  // audio may be null (silent). The first controller created registers itself as the instance.
  explicit GamePageNavController(AudioProvider* audio, std::string name = "GamePageNavController");
  ~GamePageNavController() override;

  static GamePageNavController* instance;
  static GamePageNavController* Instance() { return instance; }

  // Every page in order: "MenuPage", "CategoriesPage", the level page, "GamePage", then the others.
  std::vector<Widget*> pages;
  Panel* settingsPanel = nullptr;
  Panel* pausePanel = nullptr;
  Panel* dailyChallengePanel = nullptr;
  Panel* inStorePanel = nullptr;
  Panel* dailyRewardPanel = nullptr;
  Panel* languagePanel = nullptr;
  Panel* rattingPanel = nullptr;
  GameController* gameController = nullptr;
  // The next level load of the game page restores the saved game instead of starting afresh.
  bool isFromContinue = false;

  // What the overlays do when they open, beyond showing; each does nothing while empty.
  struct Hooks {
    std::function<void()> saveGameInProgress;  // the game page's SaveDataAction
    std::function<void()> settingsOpened;      // SettingsController.EnableSettings
    std::function<void()> dailyOpened;         // DailyChallengesController.OnEnablePanel, calendar texts
    std::function<void()> rewardOpened;        // DailyRewardController.Refresh
  };
  Hooks hooks;

  // The registered instance asks the game controller to build the board pool (once).
  void RegisterAndBuildBoard();

  void GoToPageAction(const std::string& pageName);
  void NexPageAction();
  void BackAction();
  std::string GetActivePage() const;

  void EnableSettings();
  void EnablePause();
  void EnableDaily();
  void EnableStorePanel();
  void EnableReward();
  void EnableLanguage();
  void EnableRatiingPanel();

  // The desktop back key: closes the topmost open overlay, else goes back a page; nothing on the menu or
  // while a page offers no way back. Returns whether anything happened.
  bool Back();
  // The open overlays, bottom first.
  std::vector<Panel*> OpenOverlays() const;

 private:
  void PlayClick() const;
  void Open(Panel* panel) const;
  AudioProvider* audio_;
};

}  // namespace tw
