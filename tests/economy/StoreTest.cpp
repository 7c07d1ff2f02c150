// The store over the menu and over the game page: entering and leaving (analytics, music, the timer, the
// dead-end panels), the free coins for an advertisement, and the counts on the coin counter, step by step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyFakes.h"
#include "play/PlayHarness.h"
#include "progress/CoinLabel.h"
#include "look/PageTexts.h"
#include "progress/StoreController.h"
#include "progress/StorePanel.h"

namespace tw::test {
namespace {

// Puts a real store controller, store panel and coin label into the played game and fakes only the
// advertisements and the links. Each test starts from 100 coins, so one reward of 40 makes 140.
struct Store : PlayGame {
  PageTexts texts;
  FakeRewardedAds ads;
  StoreController* store = nullptr;
  StorePanel* panel = nullptr;
  CoinLabel* label = nullptr;
  bool onGamePage = false;
  int textRefreshes = 0;
  // Analytics names go in bare and sound requests with a prefix, so a single comparison checks
  // both the calls and their order across the two kinds.
  std::vector<std::string> calls;  // analytics events and sound requests, in order

  // Records what the store asks of the game around it, in order.
  struct RecordingLinks final : StoreLinks {
    Store& s;
    explicit RecordingLinks(Store& store) : s(store) {}
    bool GamePageShown() const override { return s.onGamePage; }
    void Report(const std::string& e) override { s.calls.push_back(e); }
    void PlayEffect(const std::string& n) override { s.calls.push_back("effect:" + n); }
    void PlayMusic(const std::string& n, bool loop) override { s.calls.push_back("music:" + n + (loop ? " looping" : "")); }
    void StopSound(const std::string& n) override { s.calls.push_back("stop:" + n); }
    void StopOneShots() override { s.calls.push_back("stop one-shots"); }
    // Counted apart from the calls list, so a text refresh never disturbs the exact comparisons of
    // that list. It needs the label, which the constructor sets only after making the controller.
    void RefreshCoins() override {
      ++s.textRefreshes;
      s.label->Refresh();
    }
  } links{*this};

  // The controller comes first because the panel takes it by reference. The label, game controller
  // and advertisements are then handed over as fields, before a test runs its first frame.
  Store() {
    prefs->SetInt("Coins", 100);
    store = &world->Root().AddChild<StoreController>(prefs.get(), links);
    panel = &canvas->AddChild<StorePanel>(*store, prefs.get(), &images);
    label = &canvas->AddChild<CoinLabel>(prefs.get(), texts, &images);
    store->coinLabel = label;
    store->gameController = gc;
    store->ads = &ads;
  }
  // The label's texts, one entry per change, over the given seconds.
  std::vector<std::string> LabelOver(float seconds) {
    // The first entry is the text before any frame runs, so a count must already show its first
    // number when it is started.
    std::vector<std::string> seen{label->storeButton->text};
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      if (label->storeButton->text != seen.back()) seen.push_back(label->storeButton->text);
    }
    return seen;
  }
  static std::vector<std::string> Counted(const char* sign, int from, int to) {
    std::vector<std::string> out;
    // Both ends are included and the direction follows from the arguments: 100 to 140 gives 41
    // texts, 20 down to 0 gives 21, ending in "-1 coin" and "-0 coins".
    for (int c = from; from <= to ? c <= to : c >= to; from <= to ? ++c : --c)
      out.push_back(sign + std::to_string(c) + (c == 1 ? "\u00A0coin" : "\u00A0coins"));
    return out;
  }
};

TEST(Store, StartingUpOnlySetsItsFields) {
  Store s;
  s.Frames(2);
  EXPECT_TRUE(s.calls.empty()) << "no store_enter, no music stopped";
  EXPECT_FALSE(s.store->IsOpen());
  EXPECT_EQ(s.store->intialCoinCount, 100);
  EXPECT_EQ(s.store->listener.owner, s.store);
  EXPECT_EQ(s.store->listener.method, "OnRewarded");
}

TEST(Store, OverTheMenuItStopsAndRestartsTheMenuMusicAndCountsNothingWithoutARreward) {
  Store s;
  s.Frames(1);
  s.store->storeopener();
  EXPECT_EQ(s.calls, (std::vector<std::string>{"store_enter", "stop one-shots", "stop:menu_background"}));
  // Emptied so that the next comparison sees only what closing asks for.
  s.calls.clear();
  s.Seconds(1);
  s.Press(*s.panel->closeButton);
  EXPECT_FALSE(s.panel->IsShown());
  EXPECT_EQ(s.calls, (std::vector<std::string>{"store_close", "effect:button", "music:menu_background looping"}));
  EXPECT_FALSE(s.store->Counting());
  EXPECT_EQ(s.label->storeButton->text, "100\u00A0coins");
}

TEST(Store, OverTheGamePageItHoldsTheTimerAndPutsTheDeadEndPanelsAway) {
  Store s;
  // Set before opening, since the answer decides which music is stopped and later restarted.
  s.onGamePage = true;
  s.Lay(SpacedRow("ABAB"));
  s.hud->OutOfMovementsPanel->Show();
  s.hud->stillOutOfMovementsPanel->Show();
  s.store->storeopener();
  EXPECT_FALSE(s.hud->OutOfMovementsPanel->IsShown());
  EXPECT_FALSE(s.hud->stillOutOfMovementsPanel->IsShown());
  EXPECT_TRUE(s.timer->isPause) << "the store's own hold";
  EXPECT_EQ(s.calls.back(), "stop:game_background");
  // The back key hides the topmost panel: that leaves the store as its close button does.
  s.panel->Hide();
  // With both dead-end panels already away, the store's hold was the last one, so the timer runs
  // again.
  EXPECT_FALSE(s.timer->isPause);
  EXPECT_EQ(s.calls.back(), "music:game_background looping");
}

TEST(Store, FreeCoinsArriveAtOnceAndTheCounterCountsUpOnClosing) {
  Store s;
  s.store->storeopener();
  s.Press(*s.panel->watchAdButton);
  EXPECT_EQ(s.calls.back(), "store_rewarded_ads_get40coins_clicked");
  EXPECT_EQ(s.ads.listening, std::vector<std::string>{"+OnRewarded"});
  s.ads.Pay();
  EXPECT_EQ(s.Pref("Coins"), 140);
  // The coins are credited at once, but the balance text is read only after a frame.
  s.Frames(1);
  EXPECT_NE(s.panel->balance->text.find("140"), std::string::npos);
  s.store->CloseButtonAction();
  EXPECT_EQ(s.ads.listening, (std::vector<std::string>{"+OnRewarded", "-OnRewarded"}));
  // The last counted text, "+140 coins", and the plain balance differ by the sign, so both appear
  // as separate entries.
  std::vector<std::string> expected = Store::Counted("+", 100, 140);
  expected.push_back("140\u00A0coins");
  EXPECT_EQ(s.LabelOver(4.2f), expected) << "41 steps of 0.1 s, then the balance";
  EXPECT_EQ(s.label->storeButton->color, Color::White());

  // Two rewards in one visit: the count shows only the last 40.
  s.store->storeopener();
  s.store->Get40CoinsAction();
  s.ads.Pay();
  s.store->Get40CoinsAction();
  s.ads.Pay();
  // The balance is now 140 + 40 + 40 = 220, and the count starts at 220 - 40 = 180, not at the 140
  // the visit began with.
  s.store->CloseButtonAction();
  const std::vector<std::string> seen = s.LabelOver(4.2f);
  EXPECT_EQ(seen.front(), "+180\u00A0coins");
  EXPECT_EQ(seen.back(), "220\u00A0coins");
}

TEST(Store, SpendingThirtyOfAHundredAndThirtyCountsDownFromMinus130ToMinus100) {
  Store s;
  // This is the balance left after spending; the call below only starts the count.
  s.prefs->SetInt("Coins", 100);
  s.store->AnimateStoreCoins(130, 100);
  std::vector<std::string> expected = Store::Counted("-", 130, 100);
  expected.push_back("100\u00A0coins");
  // The first number shows at once and the thirtieth step falls at 3.0 s, so the plain balance is
  // still to come and is left out here.
  EXPECT_EQ(s.LabelOver(3.0f), std::vector<std::string>(expected.begin(), expected.end() - 1))
      << "31 steps of 0.1 s";
  EXPECT_EQ(s.LabelOver(0.2f).back(), "100\u00A0coins");
}

TEST(Store, ANewCountStopsTheOneRunningAndNoCountGoesBelowZero) {
  Store s;
  s.prefs->SetInt("Coins", 0);
  s.store->AnimateStoreCoins(130, 100);
  // Stops the first count partway, with about two seconds still to go.
  s.Seconds(1);
  s.store->AnimateStoreCoins(20, -10);
  std::vector<std::string> expected = Store::Counted("-", 20, 0);  // none of the old count's numbers, none below 0
  expected.push_back("0\u00A0coins");
  // Three seconds outlast both the new count, about 2.1 s, and what the old one had left, so a
  // stray number from either would show up in the list.
  EXPECT_EQ(s.LabelOver(3), expected);
}

TEST(Store, ARewardAfterTheStoreClosedShowsTheNewBalanceAtOnce) {
  Store s;
  s.store->storeopener();
  s.store->Get40CoinsAction();
  s.store->CloseButtonAction();
  // Taken after closing, so that only the refresh caused by the late reward is counted.
  const int refreshes = s.textRefreshes;
  s.ads.Pay();
  EXPECT_EQ(s.Pref("Coins"), 140);
  EXPECT_EQ(s.textRefreshes, refreshes + 1);
  // No frame has run since the payment, so the text must change within the reward handler itself,
  // without a count.
  EXPECT_EQ(s.label->storeButton->text, "140\u00A0coins");
}

}  // namespace
}  // namespace tw::test
