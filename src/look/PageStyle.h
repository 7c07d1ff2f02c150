#pragma once
// The look shared by the pages and panels: colours, the title bar, the card background and the close button.
#include <string>

#include "platform/DrawList.h"
#include "platform/base/Math.h"

namespace tw {

class Button;
class Image;
class Images;
class Label;
class Widget;

namespace page_style {

constexpr Color kInk{0.16f, 0.14f, 0.24f, 1};
constexpr Color kMuted{0.36f, 0.34f, 0.44f, 1};  // secondary text: still 6:1 on the white card
constexpr Color kGold{0.62f, 0.38f, 0.02f, 1};   // prices and rewards: 4.5:1 on the white card
constexpr Color kOnLightFace{0.3f, 0.17f, 0.02f, 1};  // captions on the light button faces (yellow, neutral)
constexpr Color kPlate{0.08f, 0.05f, 0.12f, 0.45f};
constexpr float kTitleBarHeight = 200;
// The shapes every page and panel is built from, on an 8-unit grid (canvas units): two heights of pill
// button, two sizes of round button and two widths of panel card. A new panel takes these, never its own.
constexpr float kPillHeight = 140;       // the main buttons of pages and panels
constexpr float kSmallPillHeight = 96;   // secondary pills: the menu's language, the settings' entries
constexpr float kRoundSize = 180;        // the board's aid buttons
constexpr float kSmallRoundSize = 120;   // close, pause and settings buttons
constexpr float kCardWidth = 1000;       // the wide card: settings, the calendar, the reward track
constexpr float kNarrowCardWidth = 900;  // every other panel
constexpr float kGap = 32, kWideGap = 40;
constexpr float kCardPadding = 64;
constexpr float kListGap = 24;  // between the title bar and the list

// The image at a resource path, or 0 without images.
ImageId Load(Images* images, const std::string& path);
// The caption colour for a button picture: dark on the light faces (yellow, neutral), white on the others.
Color CaptionColorFor(const std::string& picture);
// A label placed by Widget::Place.
Label& PlaceLabel(Widget& parent, const std::string& name, const std::string& text, float fontSize, Vec2 anchor,
                Vec2 offset, Vec2 box, TextAlign align = TextAlign::Center, Color color = kInk);
// A picture that takes no taps.
Image& PlacePicture(Widget& parent, const std::string& name, ImageId image, Vec2 anchor, Vec2 offset, Vec2 box);
// The game's one gift picture (open: the lid lifted), placed and taking no taps; a red box without the art.
Image& AddGift(Widget& parent, const std::string& name, Images* images, bool open, Vec2 anchor, Vec2 offset,
               Vec2 box);
// The round close button in a panel box's top right corner (a red disc without the picture); the caller
// sets what it does.
Button& AddCloseButton(Widget& box, Images* images);
// How a button with a bold label looks: the label's size, its box against the button's (with the label a
// little above the middle, over the art's shadow; or, with inset false, the label's own stretch) and the
// corner radius of the plain box drawn without the art.
struct LabelButtonLook {
  float fontSize = 52;
  Vec2 labelInset{-40, -28};
  bool inset = true;
  float plainRadius = 40;
};
// A button on nine-sliced art (a plain box of colour `plain` without it) with one bold white label, empty;
// the caller places it, writes the label and sets what it does.
Button& AddLabelButton(Widget& parent, const std::string& name, ImageId art, Color plain,
                       const LabelButtonLook& look = {});
// Gives a button the white card look (the panel picture, nine-sliced; a rounded box without it).
void MakeCard(Button& button, ImageId panel);

// The bar along the top of a list page: the back button on the left and a star total on the right.
struct TitleBar {
  Widget* bar = nullptr;
  Button* back = nullptr;
  Label* title = nullptr;      // centred, empty unless the page names itself
  Label* starTotal = nullptr;
};
TitleBar AddTitleBar(Widget& page, Images* images);

}  // namespace page_style
}  // namespace tw
