/*
 * Lays out a level's card once, then fills it from the stored progress. The constructor places
 * blank parts and loads the star pictures; SetValuesAndGetStars gives them a level and an owner,
 * and must come before a tap can have any effect. A tap passes the level number to that owner.
 */
#include "progress/LevelButton.h"

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "look/PageStyle.h"
#include "look/PageTexts.h"
#include "progress/Progress.h"

namespace tw {

using namespace page_style;

// The category name is copied, but prefs and texts are kept by reference and must outlive the
// button.
LevelButton::LevelButton(std::string name, Preferences& prefs, const std::string& selectedCategory,
                         const PageTexts& texts, Images* images)
    : Button(std::move(name)), prefs_(prefs), selectedCategory_(selectedCategory), texts_(texts), images_(images) {
  MakeCard(*this, Load(images, "UI/panel"));
  size = kSize;

  symbolImage = &PlacePicture(*this, "Symbol", 0, {0.5f, 0}, {0, 34}, {190, 190});
  numberText = &PlaceLabel(*this, "Number", "", 40, {0, 0}, {30, 22}, {90, 50}, TextAlign::Left, kMuted);
  numberText->bold = true;

  enableStar = Load(images, "UI/star_filled");
  const ImageId unlit = Load(images, "UI/star_empty");
  // Offsets of -80, 0 and 80 centre the three stars on the card.
  for (int i = 0; i < 3; ++i) {
    Image& star = PlacePicture(*this, "Star" + std::to_string(i + 1), unlit, {0.5f, 0},
                             {static_cast<float>(i - 1) * 80, 238}, {72, 72});
    starImages.push_back(&star);
  }
  bestTimeTitle = &PlaceLabel(*this, "BestTimeTitle", "", 32, {0.5f, 0}, {0, 318}, {kSize.x - 40, 36},
                            TextAlign::Center, kMuted);
  bestTimeText = &PlaceLabel(*this, "BestTime", LevelProgress::kNoBestTime, 44, {0.5f, 0}, {0, 352}, {kSize.x - 40, 46});
  bestTimeText->bold = true;

  onClick = [this] { OnClickAction(); };
}

// Meant for a newly made button: stars are switched to lit and not back. The picture comes from
// categoryName, while the progress is read under the category given to the constructor, so callers
// pass the same one to both.
int LevelButton::SetValuesAndGetStars(int n, const std::string& symbol, const std::string& categoryName,
                                      LevelButtonDelegate* owner) {
  levelIndex = n;
  numberText->text = std::to_string(n);
  symbolText = symbol;
  symbolImage->image = Load(images_, "Images/" + categoryName + "/" + symbol);

  const LevelProgress progress = ComputeLevelProgress(prefs_, selectedCategory_, n);
  totalStars = progress.stars;
  // Fills from the left: 2 stars light indexes 0 and 1. The size test keeps a larger stored count
  // inside the row.
  for (int i = 0; i < static_cast<int>(starImages.size()) && i < totalStars; ++i) starImages[i]->image = enableStar;
  bestTimeText->text = progress.bestTime;
  bestTimeTitle->text = texts_.bestTimeTitle;

  callback = owner;
  return totalStars;
}

void LevelButton::OnClickAction() {
  // Does nothing until SetValuesAndGetStars has set an owner.
  if (callback) callback->OnClickLevelAction(levelIndex);
}

}  // namespace tw
