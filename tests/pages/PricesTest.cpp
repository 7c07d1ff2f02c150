// The unlock prices: the shipped table, and what a missing, negative or malformed price does (the category
// stays locked, one log line for it, never a free unlock).
#include <gtest/gtest.h>

#include "PagesWorld.h"
#include "support/LogCapture.h"

namespace tw::test {
namespace {

// The tests build the price table and check both what it answers and what the category page then
// allows. Loading happens in the constructor of CategoriesCoinsUnlock and problems are logged
// there, so each LogCapture is created before the object that loads the prices. The first test
// reads the game's own assets, and the others write their resources through PagesWorld and then
// tap cards with plenty of coins in the store.
TEST(Prices, TheShippedTablePricesEveryLockedCategoryRisingInCatalogOrder) {
  LogCapture log;
  const Resources assets(TILEWISE_ASSETS_DIR);
  CategoriesCoinsUnlock prices(&assets);
  EXPECT_EQ(log.Count("CategoriesCoinsUnlock"), 0);
  EXPECT_EQ(CategoriesCoinsUnlock::Instance(), &prices);

  auto store = Preferences::InMemory();
  DataController data(store.get(), &assets);
  const std::vector<CategoryData> catalog = data.LoadCategoryData();
  ASSERT_EQ(catalog.size(), 17u);
  int previous = 0, locked = 0;
  for (const CategoryData& c : catalog) {
    if (CategoryButton::IsDefaultUnlocked(c.name)) {
      EXPECT_EQ(prices.GetCategoryCoins(c.name), CategoriesCoinsUnlock::kNoPrice) << c.name;
      continue;
    }
    const int price = prices.GetCategoryCoins(c.name);
    // Since previous starts at 0, the first locked category must have a price above zero, and
    // equal neighbours fail as well.
    EXPECT_GT(price, previous) << c.name;
    previous = price;
    ++locked;
  }
  // The 17 entries split into 13 locked ones and 4 that are open from the start.
  EXPECT_EQ(locked, 13);
  EXPECT_EQ(prices.numbersCoins, 100);
  EXPECT_EQ(prices.tribalCoins, 150);
  EXPECT_EQ(prices.technolgyCoins, prices.GetCategoryCoins("Technology"));
}

TEST(Prices, AMissingOrNegativePriceKeepsTheCategoryLockedWithOneLogLine) {
  PageFiles files;
  // One case of each kind: a negative number, a text instead of a number, a name that takes no
  // price, and a price for an open category. Nature and the other lockable categories are left out
  // entirely.
  files.prices = R"({"Numbers": -5, "Science": "lots", "Welcome": 3, "Letters": 7})";
  LogCapture log;
  PagesWorld p(files);
  EXPECT_EQ(log.Count("Numbers"), 1);
  EXPECT_EQ(log.Count("Nature"), 1) << "no price at all";
  EXPECT_EQ(log.Count("Science"), 1);
  EXPECT_EQ(log.Count("Welcome"), 1) << "not a category with a price";
  EXPECT_EQ(log.Count("Tribal"), 1) << "every unpriced lockable category is named, in the catalog or not";
  // Numbers and Science with their unusable values, plus the eleven lockable categories that have
  // no entry.
  EXPECT_EQ(log.Count("stays locked"), 13);
  EXPECT_EQ(log.Count("Letters"), 0) << "open from the start: its price is never needed";
  EXPECT_EQ(p.prices->lettersCoins, 7);

  // More than any price in the default table, so a card that stays locked cannot be explained by
  // too few coins.
  p.prefs->SetInt("Coins", 1000);
  p.categories->SetActive(true);
  for (const char* name : {"Numbers", "Nature", "Science"}) {
    SCOPED_TRACE(name);
    CategoryButton& card = p.Card(name);
    EXPECT_TRUE(card.islocked);
    EXPECT_EQ(card.unlockCoinsText->text, "") << "no price to show";
    p.TapOn(card);
    p.GrowIn();
    EXPECT_EQ(p.prefs->GetInt("Coins"), 1000);
    // The key must be absent altogether; a stored zero would fail here too.
    EXPECT_FALSE(p.prefs->HasKey(std::string("UnlockCategory:") + name));
    EXPECT_FALSE(p.categories->unblockPanel->isUnblock);
    // Closes the panel so that the next card is tapped without it in the way.
    p.categories->unblockPanel->CloseAction();
  }
  EXPECT_EQ(log.Count("Numbers"), 1) << "logged at load only";
}

TEST(Prices, WithoutThePriceTableEveryLockableCategoryStaysLocked) {
  LogCapture log;
  // The default files with the price table left unwritten, so the catalog still lists Numbers as a
  // card to tap.
  PagesWorld p({}, false);
  EXPECT_EQ(log.Count("CategoryPrices is missing"), 1);
  EXPECT_EQ(log.Count("stays locked"), 13);
  p.prefs->SetInt("Coins", 1000);
  p.categories->SetActive(true);
  p.TapOn(p.Card("Numbers"));
  p.GrowIn();
  EXPECT_EQ(p.prefs->GetInt("Coins"), 1000);
  EXPECT_TRUE(p.Card("Numbers").islocked);
}

}  // namespace
}  // namespace tw::test
