/*
 * Builds a dialog box in code and keeps a single column of buttons in it, with the box resized to
 * fit. The constructor sets the plate, title, message and close button, and the column is filled
 * afterwards. Adding, showing or hiding a button runs the same layout pass, which walks the
 * buttons in the order they were added. Pictures that do not load are replaced by plain rounded
 * colours.
 */
#include "progress/OfferPanel.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "look/PageStyle.h"
#include "look/PageTexts.h"

namespace tw {

using namespace page_style;

namespace {

constexpr float kBoxWidth = page_style::kNarrowCardWidth;
constexpr float kFirstButton = 330;  // under the title and two lines of text
constexpr Vec2 kButton{620, page_style::kPillHeight};
constexpr float kButtonGap = page_style::kGap;
constexpr float kBottomMargin = 70;
const Color kTitleInk = page_style::kInk;  // every card title is ink
const Color kTextInk{0.33f, 0.25f, 0.18f, 1};

}  // namespace

// Built on the first call and kept until the program ends, so the pointer a panel stores in
// `texts` stays valid.
const PageTexts& DefaultPageTexts() {
  static const PageTexts texts;
  return texts;
}

OfferPanel::OfferPanel(std::string name, Images* images)
    : Panel(std::move(name)), texts(&DefaultPageTexts()), images_(images) {
  const ImageId art = Load(images, "UI/panel");
  panelObject->Place({0.5f, 0.5f}, {0, 0}, {kBoxWidth, kFirstButton + kBottomMargin});
  plate = &panelObject->AddChild<Image>("Plate", art, art ? Color::White() : Color{0.96f, 0.94f, 0.98f, 1});
  plate->Stretch();
  plate->nineSlice = art != 0;
  plate->border = 60;
  plate->cornerRadius = art ? 0 : 40;
  plate->raycastTarget = false;
  title = &PlaceLabel(*panelObject, "Title", "", 76, {0.5f, 0}, {0, 60}, {kBoxWidth - 220, 110}, TextAlign::Center,
                      kTitleInk);
  title->bold = true;
  message = &PlaceLabel(*panelObject, "Message", "", 50, {0.5f, 0}, {0, 185}, {kBoxWidth - 120, 130},
                        TextAlign::Center, kTextInk);
  message->wrap = true;
  closeButton = &AddCloseButton(*panelObject, images);
  closeButton->onClick = [this] { Hide(); };
}

Button& OfferPanel::AddButton(const std::string& name, const std::string& picture, std::function<void()> fn) {
  const ImageId art = Load(images_, picture);
  Button& b = panelObject->AddChild<Button>(name, art, art ? Color::White() : Color{0.3f, 0.6f, 0.35f, 1});
  b.nineSlice = art != 0;
  b.border = 40;
  b.cornerRadius = art ? 0 : 30;
  Label& label = b.AddLabel("", 54, CaptionColorFor(picture));
  label.bold = true;
  label.size = {-60, -30};  // off the button's shaded lower edge
  label.SetOffset({0, -6});
  b.onClick = std::move(fn);
  buttons_.push_back(&b);
  LayOut();
  return b;
}

// Changing the button's active state without the layout pass would leave the column and the box
// height as they were.
void OfferPanel::ShowButton(Button& button, bool shown) {
  button.SetActive(shown);
  LayOut();
}

Label& OfferPanel::Caption(Button& button) { return *button.FindAs<Label>("Text"); }

void OfferPanel::LayOut() {
  float y = kFirstButton;
  for (Button* b : buttons_) {
    if (!b->ActiveSelf()) continue;
    b->Place({0.5f, 0}, {0, y}, kButton);
    y += kButton.y + kButtonGap;
  }
  // The loop also adds a gap after the last visible button, so it is taken off before the bottom
  // margin. With no buttons the height is 330 + 70 = 400.
  const float height = buttons_.empty() ? kFirstButton + kBottomMargin : y - kButtonGap + kBottomMargin;
  panelObject->size = {kBoxWidth, height};
}

}  // namespace tw
