/*
 * Turns the saved progress, the category list and the page texts into finished cards. Next() steps
 * through a rotation of three kinds and hands over to one builder for each. Tips and categories
 * keep counters of their own, so each sequence resumes where it stopped when its turn comes round.
 * The counters live in the object, so a new one starts again with the first tip.
 */
#include "services/SponsoredBreakCards.h"

#include <vector>

#include "look/PageTexts.h"
#include "look/TextForms.h"
#include "platform/Clock.h"
#include "platform/Images.h"
#include "platform/Preferences.h"
#include "progress/CategoriesCoinsUnlock.h"
#include "progress/CategoryButton.h"
#include "progress/CategoryLanguageSetController.h"
#include "progress/DataController.h"

namespace tw {
namespace {

// An empty answer from the language lookup falls back to the category's own name, so the card
// still has something to show.
std::string DisplayName(const std::string& category, const PageTexts& texts) {
  const std::string shown = CategoryLanguageSetController::SwitchLanAction(category, texts);
  return shown.empty() ? category : shown;
}

}  // namespace

SponsoredBreakCards::SponsoredBreakCards(const PageTexts& texts, const Preferences* prefs, const DataController* data,
                                         const CategoriesCoinsUnlock* prices, const Clock* clock, Images* images)
    : texts_(texts), prefs_(prefs), data_(data), prices_(prices), clock_(clock), images_(images) {}

BreakCard SponsoredBreakCards::Next() {
  for (int tries = 0; tries < 3; ++tries) {
    // turn_ moves on even when a kind has nothing to offer. With turn_ at 1 and no locked
    // category, the loop goes on to kind 2, returns the challenge and leaves turn_ at 3, so the
    // next card is a tip.
    const int kind = turn_++ % 3;
    if (kind == 0) return Tip();
    BreakCard card;
    if (kind == 1 && LockedCategory(card)) return card;
    if (kind == 2) return Challenge();
  }
  return Tip();
}

BreakCard SponsoredBreakCards::Tip() {
  const std::vector<const std::string*> tips = {&texts_.breakTip1Text, &texts_.breakTip2Text, &texts_.breakTip3Text,
                                                &texts_.breakTip4Text};
  // The remainder wraps the counter: with four tips, tip_ 4 picks the first text again.
  BreakCard card{"tip", images_ ? images_->Load("UI/btn_hint") : 0, texts_.breakTipTitleText,
                 *tips[static_cast<size_t>(tip_++) % tips.size()]};
  return card;
}

// Fills the card only when it returns true; on false the card is untouched and the caller moves
// on.
bool SponsoredBreakCards::LockedCategory(BreakCard& card) {
  if (!data_) return false;
  std::vector<CategoryData> locked;
  for (const CategoryData& c : data_->LoadCategoryData()) {
    const bool open = CategoryButton::IsDefaultUnlocked(c.name) ||
                      (prefs_ && prefs_->GetInt("UnlockCategory:" + c.name, 0) != 0);
    // With a price table, a category without a price is left out; with no table, every category
    // that is not open qualifies.
    if (!open && (!prices_ || prices_->HasPrice(c.name))) locked.push_back(c);
  }
  if (locked.empty()) return false;
  // The list is rebuilt on each call and shrinks as categories open, so the counter is reduced by
  // its present size: category_ 4 with three left takes index 1.
  const CategoryData& c = locked[static_cast<size_t>(category_++) % locked.size()];
  const int price = prices_ ? prices_->GetCategoryCoins(c.name) : CategoriesCoinsUnlock::kNoPrice;
  card.kind = "category";
  card.picture = images_ && !c.symbolImage.empty() ? images_->Load("Images/" + c.name + "/" + c.symbolImage) : 0;
  card.title = Filled(texts_.breakCategoryTitleText, {{"name", DisplayName(c.name, texts_)}});
  card.text = price >= 0 ? Counted(texts_, texts_.breakCategoryText, price, "coins")
                         : Filled(FormFor(texts_.breakCategoryText, texts_.locale, 0), {{"coins", "?"}});
  return true;
}

// Today's pick, when the daily challenges have drawn it already ("SetGameDailyName :" + day/month/year).
BreakCard SponsoredBreakCards::Challenge() {
  BreakCard card{"challenge", images_ ? images_->Load("UI/star_filled") : 0, texts_.dailyChallengesText,
                 texts_.breakAnyChallengeText};
  if (!clock_ || !prefs_) return card;
  const DateTime today = clock_->LocalNow();
  // Day and month are not padded with zeros (day 5 of month 3 begins "5/3/"); the key must match
  // the stored one character for character.
  const std::string date =
      std::to_string(today.day) + "/" + std::to_string(today.month) + "/" + std::to_string(today.year);
  const std::string category = prefs_->GetString("SetGameDailyName :" + date, "");
  const int level = prefs_->GetInt("SetGameDailyLevel :" + date, 0);
  // Without both a category and a level above 0, the general text set above stays.
  if (!category.empty() && level > 0)
    card.text = Filled(texts_.breakChallengeText, {{"name", DisplayName(category, texts_)}, {"level", std::to_string(level)}});
  return card;
}

}  // namespace tw
