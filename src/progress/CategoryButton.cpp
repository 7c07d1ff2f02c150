/*
 * Builds a category card, fills it from a catalog entry and sells the category for coins. The
 * constructor lays out the child widgets once; SetValuesAndGetStars then fills them and sets the
 * callback a tap reports to, so a tap does nothing before it has run. Whether a buyable category
 * is open is kept in the preferences store under UnlockKey, and islocked mirrors that for the
 * widgets. CheckUnblock takes the price from the wallet, sets that key and then lets the page
 * rebuild through onBought.
 */
#include "progress/CategoryButton.h"

#include "look/PageStyle.h"
#include "look/PageTexts.h"
#include "look/TextForms.h"
#include "platform/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "progress/CategoriesCoinsUnlock.h"
#include "progress/CategoryLanguageSetController.h"
#include "progress/Progress.h"
#include "progress/Wallet.h"

namespace tw {

using namespace page_style;

namespace {

constexpr Vec2 kSymbol{230, 230};
constexpr Color kLockedTint{0.55f, 0.55f, 0.62f, 1};
constexpr float kTextLeft = 310;
// The text column starts at 310 and ends 50 short of the card's right edge: 1000 - 310 - 50 = 640
// wide.
constexpr float kTextWidth = CategoryButton::kSize.x - kTextLeft - 50;

}  // namespace

CategoryButton::CategoryButton(std::string name, Preferences& prefs, const CategoriesCoinsUnlock& prices,
                               const PageTexts& texts, Images* images)
    : Button(std::move(name)), prefs_(prefs), prices_(prices), texts_(texts), images_(images) {
  MakeCard(*this, Load(images, "UI/panel"));
  size = kSize;

  symbolImage = &PlacePicture(*this, "Symbol", 0, {0, 0.5f}, {40, 0}, kSymbol);
  tile = &PlaceLabel(*this, "Name", "", 66, {0, 0}, {kTextLeft, 38}, {kTextWidth, 90}, TextAlign::Left);
  tile->bold = true;

  starsDisplay = &AddChild<Widget>("Stars");
  starsDisplay->Place({0, 0}, {kTextLeft, 138}, {kTextWidth, 70});
  starsDisplay->raycastTarget = false;
  starsTitle = &PlaceLabel(*starsDisplay, "StarsText", "0/0<sprite=0>", 52, {0, 0}, {0, 0}, {kTextWidth, 70},
                         TextAlign::Left);
  starsTitle->sprites = {Load(images, "UI/star_filled")};

  completionTile = &PlaceLabel(*this, "Completion", "0% Completed", 44, {0, 0}, {kTextLeft, 214}, {kTextWidth, 56},
                             TextAlign::Left, kMuted);

  // The lock: a padlock over the dimmed symbol, the price where the stars show on an open card.
  lockPanel = &AddChild<Widget>("Lock");
  lockPanel->Stretch();
  lockPanel->raycastTarget = false;
  // Centred over the symbol, which starts at 40 and is 230 wide: 40 + (230 - 130) / 2 = 90, so the
  // padlock spans 90 to 220 within 40 to 270.
  PlacePicture(*lockPanel, "Padlock", Load(images, "UI/lock"), {0, 0.5f}, {40 + (kSymbol.x - 130) / 2, 0},
               {130, 130});
  Widget& price = lockPanel->AddChild<Widget>("Price");
  price.Place({0, 0}, {kTextLeft, 138}, {kTextWidth, 70});
  price.raycastTarget = false;
  coinIcon_ = &PlacePicture(price, "Coin", Load(images, "UI/coin"), {0, 0.5f}, {0, 0}, {66, 66});
  unlockCoinsText = &PlaceLabel(price, "PriceText", "", 52, {0, 0.5f}, {82, 0}, {kTextWidth - 82, 70},
                              TextAlign::Left, kGold);
  unlockCoinsText->bold = true;
  lockPanel->SetActive(false);

  onClick = [this] { OnClickAction(); };
}

bool CategoryButton::IsDefaultUnlocked(const std::string& categoryName) {
  return categoryName == "Welcome" || categoryName == "Letters" || categoryName == "Magic" ||
         categoryName == "Atlantis";
}

// The stars and the price take up the same rectangle of the card, so one must be hidden whenever
// the other shows.
void CategoryButton::ShowLocked(bool locked) {
  islocked = locked;
  symbolImage->color = locked ? kLockedTint : Color::White();
  lockPanel->SetActive(locked);
  starsDisplay->SetActive(!locked);
}

int CategoryButton::SetValuesAndGetStars(int index, const std::string& name, int stars, const std::string& symbol,
                                         CategoryDelegate* incallback) {
  categoryName = name;
  CategoryIndex = index;

  if (IsDefaultUnlocked(name)) {
    ShowLocked(false);
  } else {
    // A key that was never written reads as 0, so a category stays locked until a purchase stores
    // 1.
    ShowLocked(prefs_.GetInt(UnlockKey(name), 0) == 0);
    const int price = prices_.GetCategoryCoins(name);
    // A category without a price can never be bought: it shows the lock alone.
    const bool priced = price >= 0;
    unlockCoinsText->text = priced ? Counted(texts_, texts_.coinCountText, price) : "";
    coinIcon_->SetActive(priced);
  }

  nameText = CategoryLanguageSetController::SwitchLanAction(name, texts_);
  tile->text = nameText;

  const CategoryProgress progress = ComputeCategoryProgress(prefs_, name, stars);
  starsComplete += progress.stars;
  completionTile->text = Filled(texts_.completionText, {{"percent", Percent(texts_, progress.percentage)}});
  // The sprite tag picks entry 0 of starsTitle->sprites, the filled star loaded in the
  // constructor.
  starsTitle->text = Number(texts_, starsComplete) + " / " + Number(texts_, stars) + " <sprite=0>";

  symbolText = symbol;
  // The folder is the catalog name, not the translated nameText, so the path is the same in every
  // language.
  symbolImage->image = Load(images_, "Images/" + name + "/" + symbol);

  callback = incallback;
  return starsComplete;
}

void CategoryButton::OnClickAction() {
  if (callback) callback->OnCatergoryClickAction(categoryName, *this);
}

bool CategoryButton::CheckUnblock() {
  if (IsDefaultUnlocked(categoryName)) return !islocked;
  const int coins = wallet::Count(&prefs_, wallet::kCoins);
  const int price = prices_.GetCategoryCoins(categoryName);
  // A price of 0 passes even with no coins, while a negative one never does. Reading the stored
  // flag again keeps a category that is already bought from being paid for twice.
  if (price >= 0 && coins >= price && prefs_.GetInt(UnlockKey(categoryName), 0) == 0) {
    wallet::Spend(&prefs_, wallet::kCoins, price);
    ShowLocked(false);
    prefs_.SetInt(UnlockKey(categoryName), 1);
    prefs_.Save();
    // Copied to a local because onBought may destroy this button, after which islocked can no
    // longer be read.
    const bool open = !islocked;
    // The page rebuilds itself here, destroying this button.
    if (onBought) onBought();
    return open;
  }
  return !islocked;
}

}  // namespace tw
