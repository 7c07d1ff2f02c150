#pragma once
// The category page: every category of the catalog as a card in a scroll list, in catalog order, with the
// player's star total over all categories. An open category is selected and the level page comes next; a
// locked one opens the unlock panel, which buys it once the panel has grown in. The cards are built each
// time the page is shown (and when the texts are applied) and destroyed when it is hidden.
//
// The page starts hidden: show it with SetActive(true) once it is under its canvas.
#include <string>
#include <vector>

#include "platform/ui/Widget.h"
#include "progress/CategoryButton.h"
#include "progress/PageLinks.h"
#include "progress/UnblockPanel.h"

namespace tw {

class CategoriesCoinsUnlock;
class DataController;
class Images;
class Label;
class Preferences;
class ScrollList;
struct PageTexts;

class CategoriesController : public Widget, public CategoryDelegate, public UnBlockDelegate {
 public:
  CategoriesController(DataController& data, Preferences& prefs, const CategoriesCoinsUnlock& prices,
                       const PageTexts& texts, Images* images, PageLinks& links, std::string name = "CategoriesPage");

  ScrollList* list = nullptr;
  Widget* scrollViewContentTransform = nullptr;
  std::vector<CategoryButton*> categoryButtons;
  Label* totalsStarsText = nullptr;
  int totalStars = 0;
  UnblockPanel* unblockPanel = nullptr;
  CategoryButton* category = nullptr;
  int selectedIndex = 0;
  Button* backButton = nullptr;

  PageLinks& links;

  // Destroys every card and builds the page again (after the texts changed).
  void IntializingCategory();

  void OnCatergoryClickAction(const std::string& name, CategoryButton& categoryButton) override;
  void UnblockAction() override;

  void OnEnable() override;
  void OnDisable() override;
  // Follows the canvas's width: one column of cards on a phone, two on a wide window.
  void Update(float dt) override;

  // The card of a category, or nullptr.
  CategoryButton* FindButton(const std::string& categoryName) const;

 private:
  void Build();
  void TearDown();
  // Applies the texts again; without a language store the page itself is what shows them.
  void ApplyTexts();
  void LayOut();

  DataController& data_;
  Preferences& prefs_;
  const CategoriesCoinsUnlock& prices_;
  const PageTexts& texts_;
  Images* images_;
  int lockedIndex_ = -1;  // the index of `category`, to find it again after a rebuild
  int columns_ = 0;       // of the last layout
};

}  // namespace tw
