#pragma once
// The cards a sponsored break shows: our own, never anyone else's. They take turns: a tip about the rules, a
// category the player has not unlocked yet (skipped when every one is open), today's challenge.
#include <string>

#include "platform/DrawList.h"

namespace tw {

class CategoriesCoinsUnlock;
class Clock;
class DataController;
class Images;
class Preferences;
struct PageTexts;

struct BreakCard {
  std::string kind;  // "tip", "category", "challenge"
  ImageId picture = 0;
  std::string title;
  std::string text;
};

class SponsoredBreakCards {
 public:
  // Every pointer may be null: what it would tell is left out.
  SponsoredBreakCards(const PageTexts& texts, const Preferences* prefs, const DataController* data,
                      const CategoriesCoinsUnlock* prices, const Clock* clock, Images* images);

  // The next card in turn.
  BreakCard Next();

 private:
  BreakCard Tip();
  bool LockedCategory(BreakCard& card);
  BreakCard Challenge();

  const PageTexts& texts_;
  const Preferences* prefs_;
  const DataController* data_;
  const CategoriesCoinsUnlock* prices_;
  const Clock* clock_;
  Images* images_;
  int turn_ = 0;
  int tip_ = 0;
  int category_ = 0;
};

}  // namespace tw
