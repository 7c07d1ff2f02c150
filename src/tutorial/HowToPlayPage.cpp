#include "tutorial/HowToPlayPage.h"

#include "platform/Images.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "progress/DataController.h"

namespace tw {

HowToPlayPage::HowToPlayPage(DataController& data, Services services, std::string name)
    : Widget(std::move(name)), data_(data) {
  Stretch();
  raycastTarget = false;
  auto img = [&](const char* path) -> ImageId { return services.images ? services.images->Load(path) : 0; };
  Label& title = AddChild<Label>("Title", "How to play", 110);
  title.Place({0.5f, 0}, {0, 200}, {960, 150});
  title.bold = true;
  title.color = Color::White();
  const char* lines[] = {
      "Tap two free tiles with the same picture to take them off the board.",
      "A tile is free when nothing lies on it and its left or its right side is open.",
      "Stuck? A hint shows a pair, a shuffle deals the tiles anew, undo takes a move back.",
      "Clear the board quickly to keep all three stars."};
  float y = 400;
  for (int i = 0; i < 4; ++i) {
    Label& l = AddChild<Label>("Rule" + std::to_string(i + 1), lines[i], 58);
    l.Place({0.5f, 0}, {0, y}, {900, 230});
    l.wrap = true;
    l.color = {0.92f, 0.97f, 0.93f, 1};
    y += 240;
  }
  auto button = [&](const std::string& id, const std::string& text, const char* image, float offsetY) -> Button& {
    const ImageId pic = img(image);
    Button& b = AddChild<Button>(id, pic, pic ? Color::White() : Color{0.3f, 0.6f, 0.3f, 1});
    b.nineSlice = pic != 0;
    b.border = 40;
    b.cornerRadius = pic ? 0 : 36;
    b.Place({0.5f, 1}, {0, offsetY}, {640, 150});
    b.AddLabel(text, 64).bold = true;
    return b;
  };
  playButton = &button("Play", "Play the first level", "UI/button_green", -340);
  skipButton = &button("Skip", "Skip", "UI/button_blue", -160);
  playButton->onClick = [this] { PlayAction(); };
  skipButton->onClick = [this] { SkipAction(); };
}

void HowToPlayPage::PlayAction() {
  data_.selectedCategoryName = "Welcome";
  data_.selectedLevel = 1;
  if (toGamePage) toGamePage();
}

void HowToPlayPage::SkipAction() {
  if (toCategories) toCategories();
}

}  // namespace tw
