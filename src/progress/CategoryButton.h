#pragma once
// One card of the category page: the category's symbol, name, stars collected out of its maximum and the
// share of levels completed; while locked, a lock over the symbol and the price in coins. Tapping it tells
// the page (CategoryDelegate). It also buys its category when asked (CheckUnblock).
#include <functional>
#include <string>

#include "platform/ui/Button.h"

namespace tw {

class CategoriesCoinsUnlock;
class CategoryButton;
class Image;
class Images;
class Label;
class Preferences;
struct PageTexts;

class CategoryDelegate {
 public:
  virtual ~CategoryDelegate() = default;
  virtual void OnCatergoryClickAction(const std::string& name, CategoryButton& categoryButton) = 0;
};

class CategoryButton : public Button {
 public:
  static constexpr Vec2 kSize{1000, 300};

  CategoryButton(std::string name, Preferences& prefs, const CategoriesCoinsUnlock& prices,
                 const PageTexts& texts, Images* images);

  int CategoryIndex = 0;
  std::string nameText;
  int starsComplete = 0;
  std::string symbolText;
  Button* button = this;
  Label* tile = nullptr;
  Label* completionTile = nullptr;
  Label* starsTitle = nullptr;
  Image* symbolImage = nullptr;
  std::string categoryName;
  CategoryDelegate* callback = nullptr;
  bool islocked = false;
  Widget* lockPanel = nullptr;
  Label* unlockCoinsText = nullptr;
  Widget* starsDisplay = nullptr;

  // Run after a purchase, once the store is saved: the page applies the texts again (which rebuilds it)
  // and shows the new balance. The button may be gone when it returns.
  std::function<void()> onBought;

  // Fills the card for catalog entry `index` and returns the stars collected in the category.
  int SetValuesAndGetStars(int index, const std::string& name, int stars, const std::string& symbol,
                           CategoryDelegate* incallback);
  void OnClickAction();
  // The categories that are open from the start, whatever the store holds.
  static bool IsDefaultUnlocked(const std::string& categoryName);
  // Buys the category when the coins cover its price; true when it is open afterwards.
  bool CheckUnblock();

  static std::string UnlockKey(const std::string& categoryName) { return "UnlockCategory:" + categoryName; }

 private:
  void ShowLocked(bool locked);

  Preferences& prefs_;
  const CategoriesCoinsUnlock& prices_;
  const PageTexts& texts_;
  Images* images_;
  Image* coinIcon_ = nullptr;
};

}  // namespace tw
