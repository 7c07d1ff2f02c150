#pragma once
// The coin counter: a pill with the coin and the balance ("130 coins"), over the pages that show it (menu,
// categories, game page), placed for the page shown and the window's shape. Tapping it opens the store. Its
// label is the one the store's count-up and count-down write while they run; the rest of the time it
// shows the balance in white.
#include <string>

#include "platform/ui/Button.h"

namespace tw {

class Images;
class Label;
class Preferences;
struct PageTexts;

// What the counter asks of the pages around it. The shell implements it (shell/ShellLinks.h).
class CoinLabelLinks {
 public:
  // The page on screen, by name; the counter shows over the pages it has a place on.
  virtual std::string ActivePage() const = 0;
  // True while a panel that it must not show over is open (it shows over the booster panels only).
  virtual bool Covered() const = 0;

 protected:
  ~CoinLabelLinks() = default;
};

class CoinLabel : public Button {
 public:
  CoinLabel(Preferences* prefs, const PageTexts& texts, Images* images, std::string name = "CoinCounter");

  // The label itself.
  Label* storeButton = nullptr;
  // The page on screen and the panels over it (null: always shown, where it is put).
  CoinLabelLinks* links = nullptr;

  // The balance, in white ("130 coins"); nothing while a count runs (its last step writes the balance).
  void Refresh();
  // A step of a count: sign and number in the colour given ("+100 coins").
  void ShowCount(const std::string& sign, int count, Color color);
  bool counting = false;  // a count-up or count-down is writing the label

  void Update(float dt) override;

 private:
  void PlaceFor(const std::string& page, bool wide);
  Preferences* prefs_;
  const PageTexts& texts_;
  std::string placedFor_ = "-";
  bool placedWide_ = false;
  bool placedCovered_ = false;
};

}  // namespace tw
