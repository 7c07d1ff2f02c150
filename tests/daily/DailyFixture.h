#pragma once
// A world with in-memory preferences, a virtual clock and a seeded random source, and a rewarded-ads fake
// that records requests and subscriptions.
#include <memory>
#include <string>
#include <vector>

#include "daily/DailyLinks.h"
#include "frontend/FrontendFixture.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"
#include "look/PageTexts.h"
#include "progress/RewardedAds.h"

namespace tw::test {

class FakeAds : public RewardedAds {
 public:
  bool available = true;
  std::vector<std::function<void()>> requests;
  int listening = 0;  // subscriptions held now
  int subscribes = 0;

  bool IsRewardedAdAvailable() const override { return available; }
  void ShowRewardedAd(std::function<void()> onEarned) override {
    // Without an ad the callback is dropped and not run, so code that waits for it would hang.
    if (available) requests.push_back(std::move(onEarned));
  }
  void StartListening(const std::string&, const EventListener&) override {
    ++listening;
    ++subscribes;
  }
  // Not held at zero, so one unsubscribe too many shows as a negative count.
  void StopListening(const std::string&, const EventListener&) override { --listening; }
};

struct DailyWorld {
  std::unique_ptr<Preferences> prefs = Preferences::InMemory();
  VirtualClock clock{DateTime{2024, 3, 15, 10, 0, 0}};
  Random random{5};
  PageTexts texts;
  FakeAds ads;
  std::vector<std::string> pages, events, effects;
  int coinRefreshes = 0;
  int rewardPanelOpens = 0;

  // Records what the panels ask of the game around them.
  struct RecordingLinks final : DailyLinks {
    DailyWorld& w;
    explicit RecordingLinks(DailyWorld& world) : w(world) {}
    void PlayEffect(const std::string& n) override { w.effects.push_back(n); }
    void Report(const std::string& e) override { w.events.push_back(e); }
    void GoToPage(const std::string& p) override { w.pages.push_back(p); }
    void OpenRewardPanel() override { ++w.rewardPanelOpens; }
    void RefreshCoins() override { ++w.coinRefreshes; }
    RewardedAds* Ads() override { return &w.ads; }
  } links{*this};
  std::unique_ptr<UiWorld> ui;

  DailyWorld() { Restart(); }

  // A new run of the game on the same preferences.
  void Restart() {
    ui.reset();
    Services s;
    s.prefs = prefs.get();
    s.clock = &clock;
    s.random = &random;
    ui = std::make_unique<UiWorld>(s);
  }
  Services Svc() const { return ui->world->GetServices(); }
  void Seconds(float s) {
    for (float t = 0; t < s; t += UiWorld::kStep) ui->Step();
  }
  void Advance(double seconds) {
    clock.Advance(seconds);
  }
};

}  // namespace tw::test
