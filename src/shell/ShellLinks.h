#pragma once
// The shell's side of the links the lower layers declare: each class implements one such interface over the
// navigation, the texts, the coin counter and the audio that the shell has built.
#include "daily/DailyLinks.h"
#include "language/LanguagePanel.h"
#include "progress/BoosterPanel.h"
#include "progress/CoinLabel.h"
#include "progress/PageLinks.h"
#include "progress/StoreController.h"
#include "shell/SettingsController.h"
#include "tutorial/HowToPlayController.h"

namespace tw {

class AudioProvider;
class GameShell;
struct GameContext;

// For the category and level pages.
class ShellPageLinks final : public PageLinks {
 public:
  ShellPageLinks(GameShell& shell, AudioProvider* audio) : shell_(shell), audio_(audio) {}
  void NextPage() override;
  void Back() override;
  void OpenStore() override;
  void ApplyTexts() override;
  void RefreshCoins() override;
  void PlayMenuMusic() override;

 private:
  GameShell& shell_;
  AudioProvider* audio_;
};

// For the daily challenge and the daily reward.
class ShellDailyLinks final : public DailyLinks {
 public:
  ShellDailyLinks(GameShell& shell, AudioProvider* audio) : shell_(shell), audio_(audio) {}
  void PlayEffect(const std::string& name) override;
  void Report(const std::string& event) override;
  void GoToPage(const std::string& page) override;
  void OpenRewardPanel() override;
  void RefreshCoins() override;
  RewardedAds* Ads() override;

 private:
  GameShell& shell_;
  AudioProvider* audio_;
};

// For the store panel.
class ShellStoreLinks final : public StoreLinks {
 public:
  ShellStoreLinks(GameShell& shell, AudioProvider* audio) : shell_(shell), audio_(audio) {}
  bool GamePageShown() const override;
  void Report(const std::string& event) override;
  void PlayEffect(const std::string& name) override;
  void PlayMusic(const std::string& name, bool loop) override;
  void StopSound(const std::string& name) override;
  void StopOneShots() override;
  void RefreshCoins() override;

 private:
  GameShell& shell_;
  AudioProvider* audio_;
};

// For the hint and shuffle panels.
class ShellBoosterLinks final : public BoosterLinks {
 public:
  explicit ShellBoosterLinks(GameShell& shell) : shell_(shell) {}
  void OpenStore() override;
  void RefreshCoins() override;

 private:
  GameShell& shell_;
};

// For the coin counter.
class ShellCoinLabelLinks final : public CoinLabelLinks {
 public:
  ShellCoinLabelLinks(GameShell& shell, GameContext& context) : shell_(shell), context_(context) {}
  std::string ActivePage() const override;
  bool Covered() const override;

 private:
  GameShell& shell_;
  GameContext& context_;
};

// For the how-to-play page.
class ShellHowToPlayLinks final : public HowToPlayLinks {
 public:
  ShellHowToPlayLinks(GameShell& shell, AudioProvider* audio, GameContext& context)
      : shell_(shell), audio_(audio), context_(context) {}
  void GoToPage(const std::string& page) override;
  void PlayEffect(const std::string& effect) override;
  void SetBoardBackground(const std::string& name) override;
  void AnimateBackground(bool running) override;

 private:
  GameShell& shell_;
  AudioProvider* audio_;
  GameContext& context_;
};

// For the language panel.
class ShellLanguagePanelLinks final : public LanguagePanelLinks {
 public:
  ShellLanguagePanelLinks(GameShell& shell, AudioProvider* audio) : shell_(shell), audio_(audio) {}
  bool GamePageShown() const override;
  void StopOneShots() override;
  void StopSound(const std::string& name) override;
  void PlayMusic(const std::string& name) override;
  void HoldTimer() override;
  void ReleaseTimer() override;

 private:
  GameShell& shell_;
  AudioProvider* audio_;
};

// For the settings.
class ShellSettingsLinks final : public SettingsLinks {
 public:
  explicit ShellSettingsLinks(GameShell& shell) : shell_(shell) {}
  bool GamePageShown() const override;
  void GoToPage(const std::string& page) override;
  void OpenLanguage() override;
  void OpenRating() override;

 private:
  GameShell& shell_;
};

// Every link object of the shell, built with it and living as long as it.
struct ShellLinks {
  ShellLinks(GameShell& shell, AudioProvider* audio, GameContext& context)
      : pages(shell, audio), daily(shell, audio), store(shell, audio), boosters(shell), coinLabel(shell, context),
        howToPlay(shell, audio, context), language(shell, audio),
        settings(shell) {}
  ShellPageLinks pages;
  ShellDailyLinks daily;
  ShellStoreLinks store;
  ShellBoosterLinks boosters;
  ShellCoinLabelLinks coinLabel;
  ShellHowToPlayLinks howToPlay;
  ShellLanguagePanelLinks language;
  ShellSettingsLinks settings;
};

}  // namespace tw
