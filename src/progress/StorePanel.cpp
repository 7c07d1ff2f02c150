/*
 * Builds the store's card and keeps its texts and balance current. The constructor lays out the
 * widgets and hands the presses to the store controller; showing the panel refills the texts and
 * enters the store, hiding it leaves. While it is up, Update compares the wallet with
 * shownBalance_ and rewrites the label when they differ.
 */
#include "progress/StorePanel.h"

#include "look/PageStyle.h"
#include "look/PageTexts.h"
#include "look/TextForms.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "progress/OfferPanel.h"
#include "progress/StoreController.h"
#include "progress/Wallet.h"

namespace tw {

using namespace page_style;

namespace {

constexpr Vec2 kBoxSize{page_style::kNarrowCardWidth, 1000};
constexpr Vec2 kOfferSize{720, 440};
const Color kTitleInk = page_style::kInk;  // every card title is ink
const Color kOfferPlate{0.99f, 0.93f, 0.72f, 1};

}  // namespace

StorePanel::StorePanel(StoreController& store, Preferences* prefs, Images* images, std::string name)
    : Panel(std::move(name)), texts(&DefaultPageTexts()), store_(store), prefs_(prefs) {
  WantUpdates();
  // storeopener and CloseButtonAction reach the panel through this pointer.
  store_.panel = this;
  const ImageId art = Load(images, "UI/panel");
  // Without the picture the card falls back to a tinted plain box with round corners; with it, the
  // tint is white and the corners stay square, as the picture brings its own shape.
  Image& box = panelObject->AddChild<Image>("Box", art, art ? Color::White() : Color{0.96f, 0.94f, 0.98f, 1});
  box.Place({0.5f, 0.5f}, {0, 0}, kBoxSize);
  box.nineSlice = art != 0;
  box.border = 60;
  box.cornerRadius = art ? 0 : 40;

  storeTitle = &PlaceLabel(box, "Title", "", 80, {0.5f, 0}, {0, 60}, {kBoxSize.x - 220, 110}, TextAlign::Center,
                           kTitleInk);
  storeTitle->bold = true;
  balance = &PlaceLabel(box, "Balance", "", 52, {0.5f, 0}, {0, 180}, {kBoxSize.x - 120, 80}, TextAlign::Center,
                        kMuted);

  Image& offer = box.AddChild<Image>("Offer", 0, kOfferPlate);
  offer.Place({0.5f, 0}, {0, 300}, kOfferSize);
  offer.cornerRadius = 40;
  offer.raycastTarget = false;
  PlacePicture(offer, "Coin", Load(images, "UI/coin"), {0.5f, 0}, {0, 30}, {150, 150});
  get40coinsButton = &PlaceLabel(offer, "Caption", "", 66, {0.5f, 0}, {0, 190}, {kOfferSize.x - 60, 90});
  get40coinsButton->bold = true;
  get40coinsButton->color = kGold;
  offerText = &PlaceLabel(offer, "Text", "", 44, {0.5f, 0}, {0, 290}, {kOfferSize.x - 80, 120}, TextAlign::Center,
                          kMuted);
  offerText->wrap = true;

  const ImageId adArt = Load(images, "UI/button_purple");
  watchAdButton = &AddLabelButton(box, "WatchAd", adArt, Color{0.45f, 0.3f, 0.75f, 1},
                                  {.fontSize = 56, .labelInset = {-60, -30}});
  watchAdButton->Place({0.5f, 1}, {0, -70}, {560, 140});
  // Looked up by name: ApplyTexts writes through this pointer unchecked, so the button's label has
  // to be called "Text".
  storeWatchADText = watchAdButton->FindAs<Label>("Text");
  watchAdButton->onClick = [this] { store_.Get40CoinsAction(); };

  closeButton = &AddCloseButton(box, images);
  closeButton->playClickSound = false;  // leaving the store plays it, for the back key too
  // The controller hides the panel, which comes back through Hidden to LeaveStore.
  closeButton->onClick = [this] { store_.CloseButtonAction(); };
  // Comes last, since it writes through the label pointers set above.
  ApplyTexts();
}

void StorePanel::ApplyTexts() {
  storeTitle->text = texts->storeTitleText;
  get40coinsButton->text = texts->get40Freecoins;
  offerText->text = texts->storeOfferText;
  storeWatchADText->text = texts->watchadText;
  // A count is never below 0, so -1 matches no balance and forces the line to be written again,
  // even when only the texts have changed.
  shownBalance_ = -1;
  ShowBalance();
}

void StorePanel::ShowBalance() {
  const int coins = wallet::Count(prefs_, wallet::kCoins);
  // Runs on every update, so the text is built only on a change: a reward taking 100 to 140
  // rewrites it once.
  if (coins == shownBalance_) return;
  shownBalance_ = coins;
  balance->text = Counted(*texts, texts->storeBalanceText, coins, "coins");
}

// A reward comes in a later frame while the panel shows; the balance follows it.
void StorePanel::Update(float) { ShowBalance(); }

void StorePanel::Shown() {
  // Texts are filled at each show, so a change of texts or balance made while the panel was hidden
  // appears at once.
  ApplyTexts();
  store_.EnableStore();
}

// The close button and the back key both end here; LeaveStore ignores the call when the store is
// not open.
void StorePanel::Hidden() { store_.LeaveStore(); }

}  // namespace tw
