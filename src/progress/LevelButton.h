#pragma once
// One level of the level page: the level's symbol and number, three stars lit for its best result, and its
// best time. Tapping it tells the page (LevelButtonDelegate).
#include <string>
#include <vector>

#include "platform/ui/Button.h"

namespace tw {

class Image;
class Images;
class Label;
class Preferences;
struct PageTexts;

class LevelButtonDelegate {
 public:
  virtual ~LevelButtonDelegate() = default;
  virtual void OnClickLevelAction(int index) = 0;
};

class LevelButton : public Button {
 public:
  static constexpr Vec2 kSize{310, 420};

  // selectedCategory: the category whose progress keys the button reads (the data controller's selection).
  LevelButton(std::string name, Preferences& prefs, const std::string& selectedCategory, const PageTexts& texts,
              Images* images);

  LevelButtonDelegate* callback = nullptr;
  int levelIndex = 0;
  int totalStars = 0;
  std::string symbolText;
  std::vector<Image*> starImages;
  Image* symbolImage = nullptr;
  Button* button = this;
  ImageId enableStar = 0;
  Label* bestTimeText = nullptr;
  Label* bestTimeTitle = nullptr;
  Label* numberText = nullptr;

  // Fills the button for level n of the category and returns its best star count.
  int SetValuesAndGetStars(int n, const std::string& symbol, const std::string& categoryName,
                           LevelButtonDelegate* owner);
  void OnClickAction();

 private:
  Preferences& prefs_;
  std::string selectedCategory_;
  const PageTexts& texts_;
  Images* images_;
};

}  // namespace tw
