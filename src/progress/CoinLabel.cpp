#include "progress/CoinLabel.h"

#include "look/PageStyle.h"
#include "look/PageTexts.h"
#include "look/TextForms.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "progress/Wallet.h"

namespace tw {

using namespace page_style;

namespace {

constexpr Vec2 kPill{420, 110};  // room for a five-digit balance and the longest word for coins

struct Spot {
  bool shown = false;
  Vec2 anchor{0.5f, 0};
  Vec2 offset{};
};

// Where the counter sits on each page: clear of the title bars' buttons and of the game page's clock, stars
// and removed pair. The level page's title (the category's name) leaves it no room in portrait.
Spot SpotFor(const std::string& page, bool wide) {
  if (page == "MenuPage") return {true, {0, 0}, {40, 40}};
  if (page == "CategoriesPage") return {true, {0.5f, 0}, {0, 45}};
  if (page == "LevelsPage" && wide) return {true, {0.5f, 0}, {500, 45}};
  if (page == "GamePage") return wide ? Spot{true, {0, 0}, {40 + (560 - kPill.x) / 2, 660}} : Spot{true, {0.5f, 0}, {0, 256}};
  return {};
}

}  // namespace

CoinLabel::CoinLabel(Preferences* prefs, const PageTexts& texts, Images* images, std::string name)
    : Button(std::move(name), 0, kPlate), prefs_(prefs), texts_(texts) {
  WantUpdates();
  Place({0.5f, 0}, {0, 0}, kPill);
  cornerRadius = kPill.y / 2;
  PlacePicture(*this, "Coin", Load(images, "UI/coin"), {0, 0.5f}, {14, 0}, {84, 84});
  storeButton = &PlaceLabel(*this, "Balance", "", 58, {0, 0.5f}, {108, 0}, {kPill.x - 126, 90}, TextAlign::Left,
                            Color::White());
  storeButton->bold = true;
  Refresh();
}

void CoinLabel::Refresh() {
  if (counting) return;
  storeButton->color = Color::White();
  storeButton->text = Counted(texts_, texts_.coinCountText, wallet::Count(prefs_, wallet::kCoins));
}

void CoinLabel::ShowCount(const std::string& sign, int count, Color color) {
  storeButton->color = color;
  storeButton->text = sign + Counted(texts_, texts_.coinCountText, count);
}

void CoinLabel::Update(float) {
  // Whatever changed the balance (a late reward, a daily reward, a test), the counter follows it between
  // counts.
  if (!counting) {
    const std::string shown = Counted(texts_, texts_.coinCountText, wallet::Count(prefs_, wallet::kCoins));
    if (storeButton->text != shown) Refresh();
  }
  if (!links) return;
  const Canvas* canvas = GetCanvas();
  const bool wide = canvas && canvas->LogicalSize().x > canvas->LogicalSize().y;
  const std::string page = links->ActivePage();
  const bool hidden = links->Covered();
  if (page == placedFor_ && wide == placedWide_ && hidden == placedCovered_) return;
  placedCovered_ = hidden;
  PlaceFor(page, wide);
}

void CoinLabel::PlaceFor(const std::string& page, bool wide) {
  placedFor_ = page;
  placedWide_ = wide;
  const Spot spot = SpotFor(page, wide);
  const bool shown = spot.shown && !placedCovered_;
  // Faded out rather than switched off, so that it goes on following the pages.
  alpha = shown ? 1.0f : 0.0f;
  interactable = shown;
  if (spot.shown) Place(spot.anchor, spot.offset, kPill);
}

}  // namespace tw
