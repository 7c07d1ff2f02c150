/*
 * Runs the category page: a scrolling grid of cards, a title bar with the star total, and a panel
 * for unlocking a locked category. Build creates the cards from the catalog when the page is
 * enabled and TearDown destroys them when it is disabled; a purchase on the active page runs both.
 * A click on an open card saves the choice and moves on, while one on a locked card shows the
 * panel, and UnblockAction tries the purchase. The clicked card is remembered by its catalog
 * index, which stays usable when a rebuild replaces the card objects.
 */
#include "progress/CategoriesController.h"

#include "look/PageStyle.h"
#include "look/TextForms.h"
#include "platform/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollList.h"
#include "progress/CategoriesCoinsUnlock.h"
#include "progress/DataController.h"
#include "progress/Wallet.h"

namespace tw {

using namespace page_style;

namespace {

constexpr float kCardSpacing = 32;
constexpr float kSideMargin = 40;

// Two columns need room for two cards, the 32 between them and 40 on each side, so two card widths
// plus 112; anything narrower gets one.
int ColumnsFor(float canvasWidth) {
  return canvasWidth >= 2 * CategoryButton::kSize.x + kCardSpacing + 2 * kSideMargin ? 2 : 1;
}

}  // namespace

CategoriesController::CategoriesController(DataController& data, Preferences& prefs,
                                           const CategoriesCoinsUnlock& prices, const PageTexts& texts,
                                           Images* images, PageLinks& pageLinks, std::string name)
    : Widget(std::move(name)),
      links(pageLinks),
      data_(data),
      prefs_(prefs),
      prices_(prices),
      texts_(texts),
      images_(images) {
  Stretch();
  raycastTarget = false;
  WantUpdates();

  list = &AddChild<ScrollList>("List");
  list->SetAnchors({0, 0}, {1, 1}).SetPivot({0.5f, 0}).SetSize({0, -(kTitleBarHeight + kListGap)});
  list->SetOffset({0, kTitleBarHeight + kListGap});
  scrollViewContentTransform = &list->Content();

  // Over the list, so cards scrolling up pass under it.
  const TitleBar bar = AddTitleBar(*this, images);
  backButton = bar.back;
  backButton->onClick = [this] { links.Back(); };
  totalsStarsText = bar.starTotal;

  unblockPanel = &AddChild<UnblockPanel>(prices, texts, images);
  unblockPanel->openStore = [this] { links.OpenStore(); };
  // The page starts hidden and without cards; OnEnable builds them.
  SetActive(false);
}

void CategoriesController::OnEnable() { Build(); }

void CategoriesController::OnDisable() { TearDown(); }

void CategoriesController::Build() {
  // Build runs again after a purchase, so without this reset the stars would be counted twice.
  totalStars = 0;
  const std::vector<CategoryData> catalog = data_.LoadCategoryData();
  for (size_t i = 0; i < catalog.size(); ++i) {
    const CategoryData& entry = catalog[i];
    CategoryButton& button =
        scrollViewContentTransform->AddChild<CategoryButton>(entry.name, prefs_, prices_, texts_, images_);
    button.onBought = [this] {
      // The cards again (the bought one open), and the balance on the counter.
      if (ActiveInHierarchy()) IntializingCategory();
      // Done on an inactive page too, where the cards can wait for the next OnEnable.
      links.RefreshCoins();
    };
    totalStars += button.SetValuesAndGetStars(static_cast<int>(i), entry.name, entry.stars, entry.symbolImage, this);
    categoryButtons.push_back(&button);
  }
  totalsStarsText->text = Number(texts_, totalStars);
  LayOut();
  // TearDown cleared category, so it is pointed at the new card with the same index. A negative
  // index means there is no card to look for.
  if (lockedIndex_ >= 0)
    for (CategoryButton* b : categoryButtons)
      if (b->CategoryIndex == lockedIndex_) category = b;
}

void CategoriesController::LayOut() {
  const Canvas* canvas = GetCanvas();
  // Without a canvas the reference width decides; Update corrects the grid once a canvas is there
  // and calls for another column count.
  columns_ = ColumnsFor(canvas ? canvas->LogicalSize().x : CanvasSpace::kReferenceWidth);
  list->LayoutGrid(columns_, CategoryButton::kSize, {kCardSpacing, kCardSpacing}, 8, 60);
}

void CategoriesController::Update(float) {
  const Canvas* canvas = GetCanvas();
  // Compares column counts rather than widths, so a resize that keeps the count does not lay the
  // grid out again.
  if (canvas && ColumnsFor(canvas->LogicalSize().x) != columns_) LayOut();
}

void CategoriesController::TearDown() {
  category = nullptr;
  // Each pointer is dropped along with its card, so FindButton and UnblockAction cannot meet a
  // destroyed one. With no cards the loop does nothing.
  while (!categoryButtons.empty()) {
    categoryButtons.back()->Destroy();
    categoryButtons.pop_back();
  }
}

void CategoriesController::IntializingCategory() {
  TearDown();
  Build();
}

void CategoriesController::ApplyTexts() {
  links.ApplyTexts();
}

CategoryButton* CategoriesController::FindButton(const std::string& categoryName) const {
  for (CategoryButton* b : categoryButtons)
    if (b->categoryName == categoryName) return b;
  return nullptr;
}

void CategoriesController::OnCatergoryClickAction(const std::string& name, CategoryButton& categoryButton) {
  // UnblockAction finds the card by this index later.
  selectedIndex = categoryButton.CategoryIndex;
  if (categoryButton.islocked) {
    // With 80 coins against a price of 100, the check below switches the panel to its
    // short-of-coins text; exactly 100 is enough.
    unblockPanel->SetUnblockPanelAction(name, this);
    // The panel says what the purchase at the end of its grow-in will do: unlocked for the price, or the
    // coins are short.
    if (wallet::Count(&prefs_, wallet::kCoins) < prices_.GetCategoryCoins(name)) unblockPanel->ChangeTextCoins();
    category = &categoryButton;
    lockedIndex_ = categoryButton.CategoryIndex;
    // Showing it again restarts the grow-in, and with it the purchase at its end.
    unblockPanel->Hide();
    unblockPanel->Show();
  } else {
    // Saved before the page changes, so the choice is already stored when the next page opens.
    data_.SaveCategoryData(name);
    links.NextPage();
  }
  ApplyTexts();
}

void CategoriesController::UnblockAction() {
  CategoryButton* button = nullptr;
  for (CategoryButton* b : categoryButtons)
    if (b->CategoryIndex == selectedIndex) {
      button = b;
      break;
    }
  // The cards may have been torn down since the click; then nothing is bought and isUnblock keeps
  // its value.
  if (!button) return;
  // CheckUnblock decides the outcome, and isUnblock passes it to the panel. The text is set again
  // on failure, because the check made at the click may no longer hold.
  if (button->CheckUnblock()) {
    unblockPanel->isUnblock = true;
  } else {
    unblockPanel->isUnblock = false;
    unblockPanel->ChangeTextCoins();
  }
}

}  // namespace tw
