/*
 * Shows the selected category's levels as rows of buttons, which exist only while the page is
 * enabled. OnEnable builds them from the data controller's level list and OnDisable destroys them,
 * so each showing reads stars and times afresh. Build appends to what is there, so TearDown must
 * have run before it is called again. A tap stores the chosen level and moves to the next page.
 */
#include "progress/LevelsControlller.h"

#include <limits>

#include "look/PageStyle.h"
#include "look/TextForms.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/StoredInt.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollList.h"
#include "progress/CategoryLanguageSetController.h"
#include "progress/DataController.h"

namespace tw {

using namespace page_style;

namespace {

constexpr float kColumnGap = 30;
constexpr float kRowSpacing = 30;
// One gap fewer than buttons: three to a row would give 3 * 310 + 2 * 30 = 990.
constexpr Vec2 kRowSize{LevelsControlller::kPerRow * LevelButton::kSize.x + (LevelsControlller::kPerRow - 1) * kColumnGap,
                        LevelButton::kSize.y};

}  // namespace

// Takes the text between the first underscore and the next one, or the end. "level_12" and
// "level_12_x" give 12, "level_007" gives 7; "my_level_3" gives nothing, because "level" follows
// its first underscore.
std::optional<int> LevelNumberFromDataPath(const std::string& dataPath) {
  const size_t start = dataPath.find('_');
  if (start == std::string::npos) return std::nullopt;
  const size_t end = dataPath.find('_', start + 1);
  const std::string digits = dataPath.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
  // Nine digits reach at most 999,999,999, which fits an int, so the sum below cannot overflow.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  // Levels count from 1, so a zero is refused like a missing number.
  if (n < 1) return std::nullopt;
  return n;
}

LevelsControlller::LevelsControlller(DataController& data, Preferences& prefs, const PageTexts& texts,
                                     Images* images, PageLinks& pageLinks, std::string name)
    : Widget(std::move(name)), links(pageLinks), data_(data), prefs_(prefs), texts_(texts),
      images_(images) {
  Stretch();
  raycastTarget = false;

  list = &AddChild<ScrollList>("List");
  // Stretched over the page, then shortened by the title bar and gap and moved down by as much, so
  // the list ends at the page's bottom edge.
  list->SetAnchors({0, 0}, {1, 1}).SetPivot({0.5f, 0}).SetSize({0, -(kTitleBarHeight + kListGap)});
  list->SetOffset({0, kTitleBarHeight + kListGap});
  ScrollViewContentTransform = &list->Content();

  const TitleBar bar = AddTitleBar(*this, images);
  backButton = bar.back;
  backButton->onClick = [this] { links.Back(); };
  totalStarsText = bar.starTotal;
  titleText = bar.title;
  // Starts hidden; the buttons are built when the page is enabled.
  SetActive(false);
}

void LevelsControlller::OnEnable() {
  // Only showing the page starts the music; a rebuild for new texts leaves it alone.
  links.PlayMenuMusic();
  Build();
}

void LevelsControlller::OnDisable() { TearDown(); }

// Makes the new row the current one, which Build goes on filling.
Widget& LevelsControlller::AddRow() {
  Widget& row = ScrollViewContentTransform->AddChild<Widget>("Row" + std::to_string(horizontalPanels.size() + 1));
  row.SetAnchor({0.5f, 0}).SetPivot({0.5f, 0}).SetSize(kRowSize);
  row.raycastTarget = false;
  horizontalPanel = &row;
  horizontalPanels.push_back(&row);
  return row;
}

void LevelsControlller::Build() {
  titleText->text = CategoryLanguageSetController::SwitchLanAction(data_.selectedCategoryName, texts_);
  // The loop reads horizontalPanel straight away, so a row must exist before the first level.
  AddRow();
  const std::vector<LevelData> levels = data_.LoadLevelData();
  for (size_t i = 0; i < levels.size(); ++i) {
    // A new row waits for a level that needs it, so a full last row is not followed by an empty
    // one.
    if (horizontalPanel->Children().size() >= kPerRow) AddRow();
    std::optional<int> n = LevelNumberFromDataPath(levels[i].dataPath);
    if (!n) {
      // Falls back on the place in the list: the entry at index 4 becomes level 5. The page stays
      // usable and the log names the entry.
      n = static_cast<int>(i + 1);
      LogWarning("LevelsPage", data_.selectedCategoryName + ": level entry " + std::to_string(*n) +
                                   " has no number in its data path \"" + levels[i].dataPath + "\"; it is level " +
                                   std::to_string(*n));
    }
    IntializelevelButtons(*horizontalPanel, *n, levels[i].symbolImage);
  }
  totalStarsText->text = Number(texts_, ReadIntInRange(prefs_, "TotalStars", 0, std::numeric_limits<int>::max()));
  // Laid out once all rows are in, since it positions them as a stack.
  list->LayoutVertical(kRowSpacing, 8, 60);
}

void LevelsControlller::IntializelevelButtons(Widget& row, int n, const std::string& symbol) {
  // Counted before the button is added, so it is the new button's own column. Column 2 starts at 2
  // * (310 + 30) = 680.
  const int column = static_cast<int>(row.Children().size());
  LevelButton& button =
      row.AddChild<LevelButton>("Level" + std::to_string(n), prefs_, data_.selectedCategoryName, texts_, images_);
  // Rows fill from the left, so a short last row lines up with the columns above it.
  button.Place({0, 0}, {static_cast<float>(column) * (LevelButton::kSize.x + kColumnGap), 0}, LevelButton::kSize);
  button.SetValuesAndGetStars(n, symbol, data_.selectedCategoryName, this);
  buttons.push_back(&button);
}

// Buttons go before the rows that hold them: destroying a row first would take its buttons along
// and leave their pointers here dangling.
void LevelsControlller::TearDown() {
  while (!buttons.empty()) {
    buttons.back()->Destroy();
    buttons.pop_back();
  }
  while (!horizontalPanels.empty()) {
    horizontalPanels.back()->Destroy();
    horizontalPanels.pop_back();
  }
  // The row it pointed to is gone; Build sets it again through AddRow.
  horizontalPanel = nullptr;
}

// Rebuilds the list in place without going through OnEnable, so the music is not started again.
void LevelsControlller::IntializingLevel() {
  TearDown();
  Build();
}

// Searches by level number, not position. The pointer is good only until the next TearDown.
LevelButton* LevelsControlller::FindButton(int n) const {
  for (LevelButton* b : buttons)
    if (b->levelIndex == n) return b;
  return nullptr;
}

void LevelsControlller::OnClickLevelAction(int index) {
  // Stored before moving on, so the next page finds the new selection.
  data_.SaveLevelData(index);
  links.NextPage();
}

}  // namespace tw
