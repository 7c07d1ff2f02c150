// The booster and dead-end panels on the real game page, as the player meets them: every price and payout,
// what the coin counter is told, the rewards through an advertisement (on time, late, or for a panel that has
// opened again since), and going to the store.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "EconomyFakes.h"
#include "play/PlayHarness.h"

namespace tw::test {
namespace {

struct Wallet : PlayGame {
  FakeRewardedAds ads;
  std::vector<std::pair<int, int>> counts;  // the coin counter's count-downs
  struct StoreVisit {
    bool boosterShown;
    bool hintHeld;
    bool stillOutShown;
  };
  std::vector<StoreVisit> store;
  // What the panels see of the store when they send the player there.
  struct StoreSeen final : BoosterLinks {
    Wallet& w;
    explicit StoreSeen(Wallet& wallet) : w(wallet) {}
    void OpenStore() override {
      w.store.push_back({w.hud->hintPanel->IsShown() || w.hud->shufflePanel->IsShown(), w.gc->timerHolds.Holds("HintPanel"),
                         w.hud->stillOutOfMovementsPanel->IsShown()});
    }
    void RefreshCoins() override {}
  } storeSeen{*this};

  Wallet() {
    for (BoosterPanel* p : {static_cast<BoosterPanel*>(hud->hintPanel), static_cast<BoosterPanel*>(hud->shufflePanel)}) {
      p->ads = &ads;
      p->links = &storeSeen;
    }
    hud->OutOfMovementsPanel->ads = &ads;
    hud->coinCount = [this](int from, int to) { counts.emplace_back(from, to); };
  }
  void PressIn(Panel& panel, const char* button) { Press(*panel.panelObject->FindAs<Widget>(button)); }
  std::vector<ImageId> Faces() const {
    std::vector<ImageId> f;
    for (Tile* t : gc->GetAllEnabledTiles()) f.push_back(t->tileImage.sprite);
    return f;
  }
  // After A-A only two blocked stacks' tops are free, with different faces: a dead end.
  void DeadEnd() {
    Lay({{{0, 1, 0, 0}, 'A'}, {{0, 1, 0, 2}, 'A'}, {{0, 1, 3, 0}, 'B'}, {{1, 1, 3, 0}, 'B'}, {{0, 1, 3, 4}, 'C'},
         {{1, 1, 3, 4}, 'C'}});
    Tap({0, 1, 0, 0});
    Tap({0, 1, 0, 2});
    ASSERT_TRUE(hud->OutOfMovementsPanel->IsShown());
    Seconds(1);
  }
};

TEST(WalletPanels, ThirtyCoinsBuyOneBoosterAndTwentyNineBuyNothing) {
  struct Case {
    const char* key;
    int coins;
    bool buys;
  };
  // The price is 30: 30 coins leave 0, 130 leave 100, and 29 stay 29 with no booster added.
  for (const Case c : {Case{"Hint", 30, true}, Case{"Hint", 29, false}, Case{"Hint", 130, true},
                       Case{"Shuffle", 30, true}, Case{"Shuffle", 29, false}}) {
    SCOPED_TRACE(std::string(c.key) + " with " + std::to_string(c.coins));
    // A fresh game for each case keeps coins, boosters and recorded count-downs from carrying over
    // into the next one.
    Wallet g;
    const bool hint = std::string(c.key) == "Hint";
    g.prefs->SetInt("Coins", c.coins);
    g.Lay(SpacedRow("ABAB"));
    g.Press(hint ? *g.hud->hintButton : *g.hud->shuffleButton);
    // The cast gives both arms of the conditional the common type Panel, so the steps below serve
    // either booster.
    Panel& panel = hint ? static_cast<Panel&>(*g.hud->hintPanel) : *g.hud->shufflePanel;
    ASSERT_TRUE(panel.IsShown());
    g.Seconds(1);
    // Drops the sounds made by opening the panel, so the list below holds just those of the
    // purchase press.
    g.ClearSounds();
    g.PressIn(panel, "Use30Coins");
    EXPECT_EQ(g.Sounds(), std::vector<std::string>{"button"});
    EXPECT_EQ(g.Pref("Coins"), c.buys ? c.coins - 30 : c.coins);
    EXPECT_EQ(g.Pref(c.key), c.buys ? 1 : 0);
    EXPECT_EQ(panel.IsShown(), !c.buys) << "the panel closes after the exchange, and only then";
    EXPECT_EQ((hint ? g.hud->hintCountText : g.hud->shuffleCountText)->text, c.buys ? "1" : "0");
    if (c.buys) EXPECT_EQ(g.counts, (std::vector<std::pair<int, int>>{{c.coins, c.coins - 30}}));
    else EXPECT_TRUE(g.counts.empty());
    EXPECT_FALSE(g.gc->isHint) << "a bought hint waits for the player's next press";
    // A refused purchase leaves the panel open with its hold on the timer, so it has to be closed
    // before the timer can be expected to run. After a successful one the panel has closed by
    // itself.
    if (!c.buys) g.PressIn(panel, "Close");
    EXPECT_FALSE(g.timer->isPause);
  }
}

TEST(WalletPanels, ClosingWithoutBuyingTellsTheCounterNothing) {
  Wallet g;
  g.prefs->SetInt("Coins", 100);
  g.Lay(SpacedRow("ABAB"));
  g.Press(*g.hud->hintButton);
  EXPECT_EQ(g.hud->hintPanel->intialCoinCount, 100);
  g.PressIn(*g.hud->hintPanel, "Close");
  // With nothing bought, finalCoinCount is -1 rather than the unchanged 100, and no count-down is
  // reported.
  EXPECT_EQ(g.hud->hintPanel->finalCoinCount, -1);
  EXPECT_TRUE(g.counts.empty());
}

TEST(WalletPanels, ABoughtShuffleClosesTheDeadEndPanelsAndFliesItsIconButDealsNothing) {
  Wallet g;
  g.prefs->SetInt("Coins", 40);
  g.DeadEnd();
  // Shown by hand because the dead end opens just the first panel, and the purchase has to put
  // both away.
  g.hud->stillOutOfMovementsPanel->Show();
  const std::vector<ImageId> faces = g.Faces();
  g.hud->shufflePanel->Show();
  g.hud->shufflePanel->Use30Coins();
  EXPECT_FALSE(g.hud->shufflePanel->IsShown());
  EXPECT_FALSE(g.hud->OutOfMovementsPanel->IsShown());
  EXPECT_FALSE(g.hud->stillOutOfMovementsPanel->IsShown());
  EXPECT_EQ(g.counts, (std::vector<std::pair<int, int>>{{40, 10}}));
  EXPECT_TRUE(g.hud->shuffleImage->ActiveSelf());
  // The bought shuffle stays in stock as 1 and the tiles keep their faces, unlike the rewarded
  // shuffle of the first dead-end panel, which is spent at once.
  EXPECT_EQ(g.Faces(), faces);
  EXPECT_EQ(g.Pref("Shuffle"), 1);
}

TEST(WalletPanels, AnAdvertisementPaysOneBoosterAndClosesThePanel) {
  Wallet g;
  g.Lay(SpacedRow("ABAB"));
  g.Press(*g.hud->hintButton);
  g.Seconds(1);
  g.PressIn(*g.hud->hintPanel, "WatchAd");
  EXPECT_EQ(g.ads.listening, std::vector<std::string>{"+OnRewarded"}) << "subscribed from the request on";
  EXPECT_TRUE(g.hud->hintPanel->IsShown()) << "nothing is paid before the reward";
  g.ads.Pay();
  EXPECT_EQ(g.Pref("Hint"), 1);
  EXPECT_EQ(g.hud->hintCountText->text, "1");
  EXPECT_FALSE(g.hud->hintPanel->IsShown());
  EXPECT_EQ(g.ads.listening, (std::vector<std::string>{"+OnRewarded", "-OnRewarded"}));
  EXPECT_TRUE(g.counts.empty()) << "no coins were spent";

  // No advertisement to be had: nothing happens and the panel waits.
  g.ads.available = false;
  g.Press(*g.hud->shuffleButton);
  g.Seconds(1);
  g.PressIn(*g.hud->shufflePanel, "WatchAd");
  // Paying after a request that found no advertisement shows that neither this request nor the
  // finished hint reward left anything behind that would add a shuffle.
  g.ads.Pay();
  EXPECT_EQ(g.Pref("Shuffle"), 0);
  EXPECT_TRUE(g.hud->shufflePanel->IsShown());
}

TEST(WalletPanels, TheFirstDeadEndPanelSpendsItsRewardedShuffleAtOnce) {
  Wallet g;
  g.DeadEnd();
  const std::vector<ImageId> faces = g.Faces();
  g.PressIn(*g.hud->OutOfMovementsPanel, "WatchAd");
  g.ads.Pay();
  EXPECT_EQ(g.Pref("Shuffle"), 0) << "granted and spent";
  EXPECT_NE(g.Faces(), faces);
  EXPECT_FALSE(g.hud->OutOfMovementsPanel->IsShown());
  EXPECT_FALSE(g.timer->isPause);
}

// A reward that comes after its panel closed still pays, but acts on nothing that is on screen now.
TEST(WalletPanels, ALateRewardPaysButLeavesTheBoardAndOtherPanelsAlone) {
  Wallet g;
  g.DeadEnd();
  g.PressIn(*g.hud->OutOfMovementsPanel, "WatchAd");
  // Closing between the request and the payment is the one difference from the test above, where
  // the same button leads to a shuffled board.
  g.hud->OutOfMovementsPanel->CloseButtonAction();
  const std::vector<ImageId> faces = g.Faces();
  g.ads.Pay();
  EXPECT_EQ(g.Pref("Shuffle"), 1) << "credited";
  EXPECT_EQ(g.Faces(), faces) << "the board is not shuffled";
  EXPECT_FALSE(g.hud->AnyPanelOpen());

  // The hint panel asked, closed, and opened again for a new request: the old reward does not close it.
  g.Press(*g.hud->hintButton);
  g.Seconds(1);
  g.PressIn(*g.hud->hintPanel, "WatchAd");
  g.PressIn(*g.hud->hintPanel, "Close");
  // No hint has been credited yet, so the button opens the panel again instead of using one. The
  // panel is then visible when the earlier request is paid.
  g.Press(*g.hud->hintButton);
  ASSERT_TRUE(g.hud->hintPanel->IsShown());
  g.ads.Pay();
  EXPECT_EQ(g.Pref("Hint"), 1);
  EXPECT_TRUE(g.hud->hintPanel->IsShown());
}

TEST(WalletPanels, BuyPackClosesThePanelBeforeTheStoreOpens) {
  Wallet g;
  g.Lay(SpacedRow("ABAB"));
  g.Press(*g.hud->hintButton);
  g.Seconds(1);
  g.PressIn(*g.hud->hintPanel, "BuyPack");
  // Exactly one visit, and an ASSERT because the lines below index into the list.
  ASSERT_EQ(g.store.size(), 1u);
  EXPECT_FALSE(g.store[0].boosterShown);
  EXPECT_FALSE(g.store[0].hintHeld) << "its hold on the timer is gone before the store takes its own";
  // The shuffle panel also puts the second dead-end panel away first.
  g.hud->stillOutOfMovementsPanel->Show();
  g.hud->shufflePanel->Show();
  // Called directly rather than pressed. The second visit is recorded at index 1, after the hint
  // panel's.
  g.hud->shufflePanel->BuyPackAction();
  ASSERT_EQ(g.store.size(), 2u);
  EXPECT_FALSE(g.store[1].boosterShown);
  EXPECT_FALSE(g.store[1].stillOutShown);
}

TEST(WalletPanels, ADeadEndShuffleWithNoneLeftOpensTheShufflePanel) {
  Wallet g;
  g.DeadEnd();
  // No shuffle is in stock, so the press can't reshuffle the board and leads to the panel that
  // sells one, with the timer held across the change.
  g.PressIn(*g.hud->OutOfMovementsPanel, "Shuffle");
  EXPECT_FALSE(g.hud->OutOfMovementsPanel->IsShown());
  EXPECT_TRUE(g.hud->shufflePanel->IsShown());
  EXPECT_TRUE(g.timer->isPause) << "the shuffle panel holds the timer now";
}

}  // namespace
}  // namespace tw::test
