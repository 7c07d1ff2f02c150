/*
 * Builds the panel's widgets once in the constructor and spaces the button row anew after each
 * added button. An art id of 0 switches the plate or a button from a nine-sliced picture to a flat
 * colour with rounded corners, and without a close picture closeButton stays null. The buttons are
 * children of panelObject; buttons_ only remembers them in the order they were added, which is
 * their order from left to right.
 */
#include "shell/GamePanel.h"

#include <algorithm>

#include "look/PageStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace tw {
namespace {

constexpr Vec2 kBoxSize{page_style::kNarrowCardWidth, 640};
constexpr float kButtonHeight = page_style::kPillHeight;

}  // namespace

GamePanel::GamePanel(std::string name, std::string titleText, Art art) : Panel(std::move(name)), art_(art) {
  // The box is the size of its plate, in the middle of the canvas; it grows in from half size over 1 s.
  panelObject->Place({0.5f, 0.5f}, {0, 0}, kBoxSize);
  plate = &panelObject->AddChild<Image>("Plate", art.panel, art.panel ? Color::White() : Color{0.2f, 0.16f, 0.3f, 1});
  plate->Stretch();
  plate->nineSlice = art.panel != 0;
  plate->border = 60;
  plate->cornerRadius = art.panel ? 0 : 40;
  title = &panelObject->AddChild<Label>("Title", std::move(titleText), 78);
  // As wide as the round close button in the corner allows: long titles keep a readable size.
  title->Place({0.5f, 0}, {0, 60}, {kBoxSize.x - 180, 110});
  title->bold = true;
  title->color = page_style::kInk;
  message = &panelObject->AddChild<Label>("Message", "", 52);
  message->Place({0.5f, 0}, {0, 200}, {kBoxSize.x - 120, 220});
  message->wrap = true;
  message->color = {0.33f, 0.25f, 0.18f, 1};
  if (art.close) {
    closeButton = &panelObject->AddChild<Button>("Close", art.close);
    closeButton->Place({1, 0}, {20, -20}, {120, 120});
    closeButton->onClick = [this] { Hide(); };
  }
}

Button& GamePanel::AddButton(const std::string& name, const std::string& text, std::function<void()> fn,
                             bool closes) {
  Button& b = panelObject->AddChild<Button>(name, art_.button,
                                            art_.button ? Color::White() : Color{0.3f, 0.6f, 0.3f, 1});
  b.nineSlice = art_.button != 0;
  b.border = 40;
  b.cornerRadius = art_.button ? 0 : 30;
  Label& label = b.AddLabel(text, 54);
  label.bold = true;
  // fn runs while the panel is still shown, and Hide follows it. An empty fn is allowed and makes
  // a button that only closes.
  b.onClick = [this, fn = std::move(fn), closes] {
    if (fn) fn();
    if (closes) Hide();
  };
  buttons_.push_back(&b);
  LayOutButtons();
  return b;
}

void GamePanel::LayOutButtons() {
  const float n = static_cast<float>(buttons_.size());
  const float gap = 30;
  // The caller has just added a button, so n is at least 1. In a box 900 wide, one button gets the
  // cap of 360, while three get (820 - 60) / 3, about 253.
  const float width = std::min(360.0f, (kBoxSize.x - 80 - gap * (n - 1)) / n);
  for (size_t i = 0; i < buttons_.size(); ++i) {
    // Centres the row on the box: two buttons 360 wide sit at -195 and 195, a single one at 0.
    const float x = (static_cast<float>(i) - (n - 1) / 2) * (width + gap);
    buttons_[i]->Place({0.5f, 1}, {x, -50}, {width, kButtonHeight});
  }
}

}  // namespace tw
