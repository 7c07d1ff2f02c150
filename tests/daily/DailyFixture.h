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
    if (available) requests.push_back(std::move(onEarned));
  }
  void StartListening(const std::string&, const EventListener&) override {
    ++listening;
    ++subscribes;
  }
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
  DailyLinks Links() {
    DailyLinks l;
    l.playEffect = [this](const std::string& n) { effects.push_back(n); };
    l.analytics = [this](const std::string& e) { events.push_back(e); };
    l.goToPage = [this](const std::string& p) { pages.push_back(p); };
    l.refreshCoins = [this] { ++coinRefreshes; };
    l.rewardedAds = [this]() -> RewardedAds* { return &ads; };
    return l;
  }
  void Seconds(float s) {
    for (float t = 0; t < s; t += UiWorld::kStep) ui->Step();
  }
  void Advance(double seconds) {
    clock.Advance(seconds);
  }
};

}  // namespace tw::test
