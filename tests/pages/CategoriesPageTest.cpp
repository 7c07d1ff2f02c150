// The category page as the player meets it: cards for every category with their stars and completion, the
// four open categories, buying a locked one through the unlock panel, and the star total.
#include <gtest/gtest.h>

#include "PagesWorld.h"
#include "platform/ui/ScrollList.h"
#include "progress/CategoryLanguageSetController.h"
#include "progress/Progress.h"
#include "support/LogCapture.h"

namespace tw::test {
namespace {

// The page builds its cards when it becomes active, so the step here leaves a test with cards
// ready to tap. Progress stored afterwards shows on them only after a rebuild.
struct CategoriesPage : PagesWorld {
  explicit CategoriesPage(const PageFiles& files = {}, bool withPriceFile = true) : PagesWorld(files, withPriceFile) {
    categories->SetActive(true);
    Step();
  }
  UnblockPanel& Panel() const { return *categories->unblockPanel; }
  int Coins() const { return prefs->GetInt("Coins", 0); }
};

TEST(CategoriesPage, ExactCoinsBuyTheCategoryOnceThePanelHasGrownIn) {
  CategoriesPage p;
  p.prefs->SetInt("Coins", 100);
  ASSERT_TRUE(p.Card("Numbers").islocked);
  EXPECT_EQ(p.Card("Numbers").unlockCoinsText->text, "100\u00A0coins");

  p.TapOn(p.Card("Numbers"));
  ASSERT_TRUE(p.Panel().IsShown());
  EXPECT_EQ(p.Panel().CheckCoinstext->text, "Unlocked for 100\u00A0coins. Enjoy its levels!");
  EXPECT_EQ(p.Panel().buttonText->text, "OK");
  EXPECT_EQ(p.Coins(), 100) << "nothing is paid while the panel grows in";

  p.GrowIn();
  EXPECT_EQ(p.Coins(), 0);
  EXPECT_EQ(p.prefs->GetInt("UnlockCategory:Numbers", 0), 1);
  EXPECT_TRUE(p.Panel().isUnblock);
  EXPECT_EQ(p.Panel().CheckCoinstext->text, "Unlocked for 100\u00A0coins. Enjoy its levels!") << "the message stays";
  EXPECT_EQ(p.Calls("refreshCoins"), 1);
  // The rebuilt page shows it open.
  EXPECT_FALSE(p.Card("Numbers").islocked);
  EXPECT_FALSE(p.Card("Numbers").lockPanel->ActiveSelf());
  EXPECT_TRUE(p.Card("Numbers").starsDisplay->ActiveSelf());

  // Pressed by its automation name, the main button now only closes the panel.
  p.TapOn(*p.At("CategoriesPage/UnblockPanel/Box/Body/Unlock"));
  EXPECT_FALSE(p.Panel().IsShown());
  EXPECT_EQ(p.Calls("openStore"), 0);

  p.TapOn(*p.At("CategoriesPage/List/Content/Numbers"));
  EXPECT_EQ(p.Calls("nextPage"), 1);
  EXPECT_EQ(p.prefs->GetString("CategoryName"), "Numbers");
  EXPECT_EQ(p.data->selectedCategoryName, "Numbers");
  EXPECT_FALSE(p.Panel().IsShown());
  EXPECT_EQ(p.Coins(), 0) << "an open category costs nothing more";
}

TEST(CategoriesPage, ShortOfCoinsPaysNothingAndOffersTheStore) {
  CategoriesPage p;
  p.prefs->SetInt("Coins", 99);
  p.TapOn(p.Card("Numbers"));
  EXPECT_EQ(p.Panel().CheckCoinstext->text, p.texts.lockString) << "never a purchase that will not happen";
  p.GrowIn();
  EXPECT_EQ(p.Coins(), 99);
  EXPECT_FALSE(p.prefs->HasKey("UnlockCategory:Numbers"));
  EXPECT_TRUE(p.Card("Numbers").islocked);
  EXPECT_FALSE(p.Panel().isUnblock);
  EXPECT_EQ(p.Panel().CheckCoinstext->text, p.texts.lockString);
  EXPECT_EQ(p.Panel().buttonText->text, "Get coins");
  EXPECT_EQ(p.Calls("refreshCoins"), 0);

  p.TapOn(*p.Panel().mainButton);
  EXPECT_EQ(p.Calls("openStore"), 1);
  EXPECT_FALSE(p.Panel().IsShown());
  EXPECT_EQ(p.Calls("nextPage"), 0);
}

// The purchase hangs on the end of the growth, so closing earlier must cancel it and not merely
// hide the box.
TEST(CategoriesPage, ClosingThePanelWhileItGrowsNeverCharges) {
  CategoriesPage p;
  p.prefs->SetInt("Coins", 500);
  p.TapOn(p.Card("Nature"));
  p.Steps(40);
  ASSERT_FALSE(p.Panel().Opened());
  p.TapOn(*p.Panel().closeButton);
  EXPECT_FALSE(p.Panel().IsShown());
  // Runs on well after the close, to catch a purchase that was left waiting.
  p.Steps(120);
  EXPECT_EQ(p.Coins(), 500);
  EXPECT_FALSE(p.prefs->HasKey("UnlockCategory:Nature"));
  EXPECT_TRUE(p.Card("Nature").islocked);

  // Opened again, it buys only once it has grown in again.
  p.TapOn(p.Card("Nature"));
  // The 40 steps of the first opening do not count towards this one.
  p.Steps(40);
  EXPECT_EQ(p.Coins(), 500);
  p.GrowIn();
  // Nature costs 104: 500 - 104 = 396.
  EXPECT_EQ(p.Coins(), 396);
}

// The main button pressed while the box still grows tries the purchase at once, as asked.
TEST(CategoriesPage, UnlockPressedWhileGrowingBuysOrOffersTheStoreAtOnce) {
  // The exact price of Nature and one coin less.
  for (int coins : {104, 103}) {
    SCOPED_TRACE(coins);
    CategoriesPage p;
    p.prefs->SetInt("Coins", coins);
    p.TapOn(p.Card("Nature"));
    p.Steps(20);
    p.TapOn(*p.Panel().mainButton);
    // The panel closes in both cases, so a player who is short goes straight to the store without
    // seeing the message about missing coins.
    EXPECT_FALSE(p.Panel().IsShown());
    const bool enough = coins >= 104;
    EXPECT_EQ(p.Coins(), enough ? 0 : coins);
    EXPECT_EQ(p.prefs->GetInt("UnlockCategory:Nature", 0), enough ? 1 : 0);
    EXPECT_EQ(p.Calls("openStore"), enough ? 0 : 1);
    p.Steps(120);
    EXPECT_EQ(p.Coins(), enough ? 0 : coins) << "no second attempt after the panel closed";
  }
}

TEST(CategoriesPage, TheFourOpenCategoriesNeverCostCoins) {
  PageFiles files;
  files.catalog = CatalogJson({{"Welcome"}, {"Letters"}, {"Magic"}, {"Atlantis"}, {"Numbers"}});
  // Three of them have price fields; they are never consulted.
  files.prices = R"({"Letters": 10, "Magic": 10, "Atlantis": 10, "Numbers": 100})";
  // Made before the page, so that it takes in what is logged while the page is built.
  LogCapture unpriced;  // the other lockable categories
  CategoriesPage p(files);
  // Enough for any of the prices above, so a wrong charge would show in the balance.
  p.prefs->SetInt("Coins", 100);
  int next = 0;
  for (const char* name : {"Welcome", "Letters", "Magic", "Atlantis"}) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(p.Card(name).islocked);
    EXPECT_FALSE(p.Card(name).lockPanel->ActiveSelf());
    p.TapOn(p.Card(name));
    EXPECT_EQ(p.Calls("nextPage"), ++next);
    EXPECT_EQ(p.prefs->GetString("CategoryName"), name);
    EXPECT_FALSE(p.Panel().IsShown());
    EXPECT_TRUE(p.Card(name).CheckUnblock());
    // The open categories are open by name: CheckUnblock is true although no flag was ever stored.
    EXPECT_FALSE(p.prefs->HasKey(std::string("UnlockCategory:") + name));
  }
  EXPECT_EQ(p.Coins(), 100);
  // An unlock flag of 0 in the store does not lock them either.
  p.prefs->SetInt("UnlockCategory:Magic", 0);
  // The cards have to be rebuilt before a changed flag could show on them.
  p.categories->IntializingCategory();
  EXPECT_FALSE(p.Card("Magic").islocked);
}

TEST(CategoriesPage, CardsShowStarsAndCompletionAndThePageTotalsEveryCategory) {
  PageFiles files;
  files.catalog = CatalogJson({{"Welcome"}, {"Magic", 2}, {"Numbers"}});
  CategoriesPage p(files);
  // Welcome: levels 1 to 3 completed with 3, 2 and 0 stars.
  const int stars[] = {3, 2, 0};
  for (int k = 1; k <= 3; ++k) {
    p.prefs->SetInt(StarsKey("Welcome", k), stars[k - 1]);
    p.prefs->SetInt(LevelDoneKey("Welcome", k), 1);
  }
  // The locked Numbers holds stars too (from before a reinstall, say); they count in the total.
  p.prefs->SetInt(StarsKey("Numbers", 4), 3);
  p.prefs->SetInt(LevelDoneKey("Numbers", 4), 1);
  p.categories->IntializingCategory();

  const CategoryButton& welcome = p.Card("Welcome");
  EXPECT_EQ(welcome.starsTitle->text, "5 / 75 <sprite=0>");
  EXPECT_EQ(welcome.completionTile->text, "12% completed");
  EXPECT_EQ(welcome.tile->text, "Welcome");
  EXPECT_EQ(welcome.starsComplete, 5);
  ASSERT_EQ(welcome.starsTitle->sprites.size(), 1u);
  EXPECT_NE(welcome.starsTitle->sprites[0], 0) << "the inline star icon";
  EXPECT_NE(welcome.symbolImage->image, 0) << "Images/Welcome/category";

  // Below 3 stars the category has no level: 0 %, never NaN.
  EXPECT_EQ(p.Card("Magic").completionTile->text, "0% completed");
  EXPECT_EQ(p.Card("Magic").starsTitle->text, "0 / 2 <sprite=0>");

  const CategoryButton& numbers = p.Card("Numbers");
  EXPECT_TRUE(numbers.islocked);
  EXPECT_EQ(numbers.completionTile->text, "4% completed");
  EXPECT_EQ(numbers.starsComplete, 3);
  EXPECT_EQ(p.categories->totalStars, 8);
  EXPECT_EQ(p.categories->totalsStarsText->text, "8");
}

TEST(CategoriesPage, CardsAreRebuiltOnEveryShowingAndGoneWhileHidden) {
  CategoriesPage p;
  const std::vector<std::string> order = {"Welcome", "Letters", "Numbers", "Nature", "Science"};
  ASSERT_EQ(p.categories->categoryButtons.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(p.categories->categoryButtons[i]->categoryName, order[i]);
    // The index is the position in the catalog, counted from 0, and must agree with the order of
    // the list.
    EXPECT_EQ(p.categories->categoryButtons[i]->CategoryIndex, static_cast<int>(i));
    EXPECT_NE(p.At("CategoriesPage/List/Content/" + order[i]), nullptr) << "the automation name of " << order[i];
  }

  p.categories->SetActive(false);
  p.Step();
  EXPECT_TRUE(p.categories->categoryButtons.empty());
  EXPECT_TRUE(p.categories->scrollViewContentTransform->Children().empty());

  // Progress and texts change while the page is away; the next showing picks them up.
  p.prefs->SetInt(StarsKey("Letters", 1), 2);
  p.texts.lettersText = "Lettres";
  p.categories->SetActive(true);
  // Checked without a step in between: the cards exist as soon as the page is active again.
  EXPECT_EQ(p.categories->categoryButtons.size(), order.size());
  EXPECT_EQ(p.Card("Letters").tile->text, "Lettres");
  EXPECT_EQ(p.Card("Letters").starsTitle->text, "2 / 75 <sprite=0>");

  // Applying the texts again rebuilds it in place.
  p.texts.lettersText = "Buchstaben";
  p.categories->IntializingCategory();
  // Still five right after the call: the old cards leave the list in the same call and do not
  // stand beside the new ones.
  EXPECT_EQ(p.categories->scrollViewContentTransform->Children().size(), order.size());
  EXPECT_EQ(p.Card("Letters").tile->text, "Buchstaben");
}

TEST(CategoriesPage, ChoosingACardHandsTheTextsToTheLanguageStore) {
  CategoriesPage p;
  p.links.rebuildOnApplyTexts = false;  // so that a rebuild seen here is the page's own
  CategoryButton* before = &p.Card("Welcome");
  p.TapOn(*before);
  EXPECT_EQ(p.Calls("applyTexts"), 1);
  EXPECT_EQ(&p.Card("Welcome"), before) << "the store rebuilds the page, not the page itself";
  p.prefs->SetInt("Coins", 100);
  p.TapOn(p.Card("Numbers"));
  EXPECT_EQ(p.Calls("applyTexts"), 2);
  p.GrowIn();
  EXPECT_EQ(p.Calls("applyTexts"), 2) << "a purchase rebuilds the cards without reading the texts again";
  EXPECT_FALSE(p.Card("Numbers").islocked);
}

TEST(CategoriesPage, BackButtonGoesBack) {
  CategoriesPage p;
  p.TapOn(*p.At("CategoriesPage/TitleBar/Back"));
  EXPECT_EQ(p.Calls("back"), 1);
}

// The lookup goes from the fixed category name to the matching field of the store. A name it does
// not know gives an empty text, not the name itself, so a caller cannot rely on it as a fallback.
TEST(CategoriesPage, DisplayNames) {
  PageTexts texts;
  EXPECT_EQ(CategoryLanguageSetController::SwitchLanAction("Technology", texts), "Technology");
  EXPECT_EQ(CategoryLanguageSetController::SwitchLanAction("Monuments", texts), "Monuments");
  texts.TechText = "Technik";
  EXPECT_EQ(CategoryLanguageSetController::SwitchLanAction("Technology", texts), "Technik");
  EXPECT_EQ(CategoryLanguageSetController::SwitchLanAction("technology", texts), "") << "exact names only";
  EXPECT_EQ(CategoryLanguageSetController::SwitchLanAction("Unknown", texts), "");
}

// The list fills the space under the title bar, and the cards stay centred: one column on a phone, two on a
// desktop window.
TEST(CategoriesPage, ListFillsUnderTheTitleBarCentredOnPhoneAndDesktop) {
  struct Case { Vec2 window; int columns; };
  for (const Case& c : {Case{{1080, 1920}, 1}, Case{{1280, 800}, 2}}) {
    CategoriesPage p;
    p.canvas->SetWindowSize(c.window.x, c.window.y);
    p.Step();
    // Positions are in the canvas's logical units, which may differ from the window's pixels, so
    // the checks use this size and not the one set above.
    const Vec2 size = p.canvas->LogicalSize();
    SCOPED_TRACE(size.x);
    const Rect bar = p.At("CategoriesPage/TitleBar")->ScreenRect();
    const Rect list = p.categories->list->ScreenRect();
    EXPECT_FLOAT_EQ(bar.w, size.x);
    EXPECT_GE(list.y, bar.y + bar.h);
    EXPECT_LE(list.y, bar.y + bar.h + 40);
    EXPECT_FLOAT_EQ(list.y + list.h, size.y);

    const Rect first = p.Card("Welcome").ScreenRect();
    const Rect second = p.Card("Letters").ScreenRect();
    // The row ends with the second card when there are two columns, else with the first.
    const Rect lastInRow = c.columns == 2 ? second : first;
    // The middle between the row's left and right edges must be the middle of the page: a row from
    // 90 to 990 on a page 1080 wide gives 540.
    EXPECT_FLOAT_EQ((first.x + lastInRow.x + lastInRow.w) / 2, size.x / 2);
    // Two cards share a height only when they stand in one row; on the phone the second lies below
    // the first.
    EXPECT_EQ(first.y == second.y, c.columns == 2);
    EXPECT_GE(first.x, 40);
  }
}

}  // namespace
}  // namespace tw::test
