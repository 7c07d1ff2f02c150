#pragma once
// The store's panel: its title, the balance, the free-coins offer with its watch-advertisement button, and a
// close button. Showing it enters the store and hiding it (close button or back key) leaves it, through the
// store controller.
#include <string>

#include "platform/ui/Panel.h"

namespace tw {

class Button;
class Images;
class Label;
class Preferences;
class StoreController;
struct PageTexts;

class StorePanel : public Panel {
 public:
  StorePanel(StoreController& store, Preferences* prefs, Images* images, std::string name = "StorePanel");

  const PageTexts* texts;  // never null
  Label* storeTitle = nullptr;
  Label* balance = nullptr;
  Label* get40coinsButton = nullptr;  // the offer's caption
  Label* offerText = nullptr;
  Label* storeWatchADText = nullptr;  // the watch-advertisement button's label
  Button* watchAdButton = nullptr;
  Button* closeButton = nullptr;

  StoreController& Controller() const { return store_; }
  void ApplyTexts();
  void Update(float dt) override;

 protected:
  void Shown() override;
  void Hidden() override;

 private:
  void ShowBalance();
  StoreController& store_;
  Preferences* prefs_;
  int shownBalance_ = -1;
};

}  // namespace tw
