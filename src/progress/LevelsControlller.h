#pragma once
// The level page: the levels of the selected category, three to a row in a scroll list, each with its
// stars and best time, and the player's star total over all categories. Choosing a level selects it and
// opens the game page. The rows are built each time the page is shown (and when the texts are applied) and
// destroyed when it is hidden.
//
// The page starts hidden: show it with SetActive(true) once it is under its canvas.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Widget.h"
#include "progress/LevelButton.h"
#include "progress/PageLinks.h"

namespace tw {

class DataController;
class Images;
class Label;
class Preferences;
class ScrollList;
struct PageTexts;

// The level number in a level entry's data path: the decimal digits after the first "_", up to the next "_"
// or the end ("level_7" -> 7). Nothing when there is no such number of 1 or more.
std::optional<int> LevelNumberFromDataPath(const std::string& dataPath);

class LevelsControlller : public Widget, public LevelButtonDelegate {
 public:
  static constexpr int kPerRow = 3;

  LevelsControlller(DataController& data, Preferences& prefs, const PageTexts& texts, Images* images,
                    PageLinks& links, std::string name = "LevelsPage");

  ScrollList* list = nullptr;
  Widget* ScrollViewContentTransform = nullptr;
  std::vector<LevelButton*> buttons;
  Widget* horizontalPanel = nullptr;
  std::vector<Widget*> horizontalPanels;
  Label* totalStarsText = nullptr;
  Label* titleText = nullptr;  // the category's display name
  Button* backButton = nullptr;

  PageLinks& links;

  // Destroys every button and row and builds them again (after the texts changed).
  void IntializingLevel();
  // Adds level n's button with the symbol to the row.
  void IntializelevelButtons(Widget& row, int n, const std::string& symbol);

  void OnClickLevelAction(int index) override;

  void OnEnable() override;
  void OnDisable() override;

  // The button of level n, or nullptr.
  LevelButton* FindButton(int n) const;

 private:
  void Build();
  void TearDown();
  Widget& AddRow();

  DataController& data_;
  Preferences& prefs_;
  const PageTexts& texts_;
  Images* images_;
};

}  // namespace tw
