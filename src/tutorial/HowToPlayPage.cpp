/*
 * Shows a title, three rule lines and two buttons, and hands the player on through callbacks. The
 * constructor fills the labels from a default PageTexts, and a later ApplyTexts call replaces the
 * wording in place. Each button runs its action, which calls toGamePage or toCategories and does
 * nothing further while that callback is empty.
 */
#include "tutorial/HowToPlayPage.h"

#include "platform/Images.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "progress/DataController.h"
#include "progress/PageTexts.h"

namespace tw {

HowToPlayPage::HowToPlayPage(DataController& data, Services services, std::string name)
    : Widget(std::move(name)), data_(data) {
  Stretch();
  raycastTarget = false;
  auto img = [&](const char* path) -> ImageId { return services.images ? services.images->Load(path) : 0; };
  title_ = &AddChild<Label>("Title", "", 110);
  title_->Place({0.5f, 0}, {0, 200}, {960, 150});
  title_->bold = true;
  title_->color = Color::White();
  // The rules start at 440, 720 and 1000; boxes 230 high at steps of 280 leave a gap of 50.
  float y = 440;
  for (int i = 0; i < 3; ++i) {
    Label& l = AddChild<Label>("Rule" + std::to_string(i + 1), "", 58);
    l.Place({0.5f, 0}, {0, y}, {900, 230});
    l.wrap = true;
    l.color = {0.92f, 0.97f, 0.93f, 1};
    rules_[i] = &l;
    y += 280;
  }
  auto button = [&](const std::string& id, const std::string& text, const char* image, float offsetY) -> Button& {
    const ImageId pic = img(image);
    Button& b = AddChild<Button>(id);
    b.SetNineSlice(pic, Color{0.3f, 0.6f, 0.3f, 1}, 40, 36);
    b.Place({0.5f, 1}, {0, offsetY}, {640, 150});
    b.AddLabel(text, 64).bold = true;
    return b;
  };
  playButton = &button("Play", "", "UI/button_green", -340);
  skipButton = &button("Skip", "", "UI/button_blue", -160);
  ApplyTexts(PageTexts{});
  playButton->onClick = [this] { PlayAction(); };
  skipButton->onClick = [this] { SkipAction(); };
}

// Needs the buttons' labels to exist, which is why the constructor calls it only after both are
// built.
void HowToPlayPage::ApplyTexts(const PageTexts& texts) {
  title_->text = texts.howtoplayText;
  rules_[0]->text = texts.howToPlayGoalText;
  rules_[1]->text = texts.htpText2;
  rules_[2]->text = texts.howToPlayStarsText;
  playButton->FindAs<Label>("Text")->text = texts.playFirstLevelText;
  skipButton->FindAs<Label>("Text")->text = texts.skipText;
}

void HowToPlayPage::PlayAction() {
  // The selection is set before the callback, so the game page finds it when it opens.
  data_.selectedCategoryName = "Welcome";
  data_.selectedLevel = 1;
  if (toGamePage) toGamePage();
}

void HowToPlayPage::SkipAction() {
  if (toCategories) toCategories();
}

}  // namespace tw
