/*
 * Builds the widgets that pages and panels share. Each helper adds its widgets under the parent it
 * is given and returns them, so the caller can write texts and set what a tap does. Image id 0
 * stands for a missing picture, and the buttons, cards and gifts then fall back to plain colours
 * and rounded corners, which keeps a page usable without art.
 */
#include "look/PageStyle.h"

#include "platform/Images.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace tw::page_style {

ImageId Load(Images* images, const std::string& path) { return images ? images->Load(path) : 0; }

// Decides by the path alone, whether or not the picture loaded; any path but these two gets white.
Color CaptionColorFor(const std::string& picture) {
  return picture == "UI/button_yellow" || picture == "UI/button_neutral" ? kOnLightFace : Color::White();
}

Button& AddLabelButton(Widget& parent, const std::string& name, ImageId art, Color plain,
                       const LabelButtonLook& look) {
  Button& b = parent.AddChild<Button>(name, art, art ? Color::White() : plain);
  b.SetNineSlice(art, plain, 40, look.plainRadius);
  Label& label = b.AddLabel("", look.fontSize);
  label.bold = true;
  // Without the inset the label keeps the size and position that AddLabel gave it.
  if (look.inset) {
    label.size = look.labelInset;
    label.SetOffset({0, -6});
  }
  return b;
}

Button& AddCloseButton(Widget& box, Images* images) {
  const ImageId close = Load(images, "UI/btn_close");
  Button& b = box.AddChild<Button>("Close", close, close ? Color::White() : Color{0.8f, 0.3f, 0.3f, 1});
  // The offset pushes the button 20 units right and 20 up, so it overhangs the box's corner.
  b.Place({1, 0}, {20, -20}, {kSmallRoundSize, kSmallRoundSize});
  b.preserveAspect = true;
  // Half of the 120-unit size, which turns the plain square into a disc.
  if (!close) b.cornerRadius = 60;
  return b;
}

Image& AddGift(Widget& parent, const std::string& name, Images* images, bool open, Vec2 anchor, Vec2 offset,
               Vec2 box) {
  const ImageId art = Load(images, open ? "UI/gift_open" : "UI/gift_closed");
  Image& gift = PlacePicture(parent, name, art, anchor, offset, box);
  if (!art) {
    gift.color = Color{0.89f, 0.24f, 0.33f, 1};
    gift.cornerRadius = 12;
  }
  return gift;
}

Label& PlaceLabel(Widget& parent, const std::string& name, const std::string& text, float fontSize, Vec2 anchor,
                Vec2 offset, Vec2 box, TextAlign align, Color color) {
  Label& l = parent.AddChild<Label>(name, text, fontSize);
  l.Place(anchor, offset, box);
  l.align = align;
  l.color = color;
  return l;
}

Image& PlacePicture(Widget& parent, const std::string& name, ImageId image, Vec2 anchor, Vec2 offset, Vec2 box) {
  Image& img = parent.AddChild<Image>(name, image);
  img.Place(anchor, offset, box);
  img.preserveAspect = true;
  // Lets a tap on the picture reach the button or card it lies on.
  img.raycastTarget = false;
  return img;
}

// Changes only the background of an existing button; its place, labels and click handler stay.
// With panel 0 it becomes a plain white box with corners of radius 40.
void MakeCard(Button& button, ImageId panel) {
  button.image = panel;
  button.color = Color::White();
  button.nineSlice = panel != 0;
  button.border = 64;
  button.cornerRadius = panel ? 0 : 40;
}

TitleBar AddTitleBar(Widget& page, Images* images) {
  TitleBar t;
  Image& plate = page.AddChild<Image>("TitleBar", 0, kPlate);
  // The anchors span the page's full width, so the width of 0 adds nothing to it and only the
  // height is fixed.
  plate.SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetSize({0, kTitleBarHeight});
  t.bar = &plate;

  t.back = &plate.AddChild<Button>("Back", Load(images, "UI/btn_back"));
  t.back->Place({0, 0.5f}, {40, 0}, {kSmallRoundSize, kSmallRoundSize});
  t.back->preserveAspect = true;
  if (!t.back->image) t.back->cornerRadius = 75;

  t.title = &PlaceLabel(plate, "Title", "", 76, {0.5f, 0.5f}, {0, 0}, {500, 120}, TextAlign::Center, Color::White());
  t.title->bold = true;

  Image& total = plate.AddChild<Image>("StarTotal", 0, Color{0, 0, 0, 0.3f});
  total.Place({1, 0.5f}, {-40, 0}, {250, 110});
  // Half the height of 110, giving the plate fully round ends.
  total.cornerRadius = 55;
  total.raycastTarget = false;
  PlacePicture(total, "Star", Load(images, "UI/star_filled"), {0, 0.5f}, {18, 0}, {84, 84});
  // The star covers 18 to 102 across the plate, so the number starts at 110 and its 126 units end
  // at 236, inside the width of 250. It reads "0" until the page writes the real total.
  t.starTotal = &PlaceLabel(total, "TotalStars", "0", 62, {0, 0.5f}, {110, 0}, {126, 90}, TextAlign::Left,
                          Color::White());
  t.starTotal->bold = true;
  return t;
}

}  // namespace tw::page_style
