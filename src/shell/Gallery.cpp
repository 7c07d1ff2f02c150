/*
 * Builds a page that shows the platform's widgets at work. BuildGallery adds an AudioProvider to
 * the world, connects it to the canvas's clicks and runs GalleryBuilder, which adds a background,
 * a header, a scroll list and two corner labels. Each group of widgets is a card in that list,
 * made by its own function, and the list is laid out once the last card is in. The callbacks hold
 * references or pointers to widgets of the page, so those widgets must exist for as long as the
 * callbacks can run.
 */
#include "shell/Gallery.h"

#include <cstdio>
#include <string>

#include "platform/Images.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "shell/AudioProvider.h"
#include "shell/GameContext.h"

namespace tw {
namespace {

constexpr Color kInk{0.16f, 0.14f, 0.24f, 1};
constexpr Color kMuted{0.42f, 0.4f, 0.5f, 1};
// Cards are centred in a list 1060 wide, which leaves 30 free on either side.
constexpr float kCardWidth = 1000;

struct GalleryBuilder {
  GameContext& ctx;
  Images* images;

  // Without an image set every picture is 0. Callers test for that value to fall back to plain
  // colours and rounded corners.
  ImageId Load(const char* path) const { return images ? images->Load(path) : 0; }

  // The offset counts from the anchor, so labels anchored at the right or the bottom are given
  // negative offsets to bring them inward. The label is returned so that callers can go on to set
  // bold, wrapping or sprites.
  Label& AddLabel(Widget& parent, const std::string& name, const std::string& text, float size, Vec2 anchor,
                  Vec2 offset, Vec2 box, TextAlign align = TextAlign::Center, Color color = kInk) {
    Label& l = parent.AddChild<Label>(name, text, size);
    l.Place(anchor, offset, box);
    l.align = align;
    l.color = color;
    return l;
  }

  // A white card with a title, for one group of widgets.
  Widget& Card(ScrollList& list, const std::string& name, const std::string& title, float height) {
    Image& card = list.Content().AddChild<Image>(name, Load("UI/panel"), Color::White());
    // Slicing is switched on only when there is a picture to slice; otherwise the card is a white
    // box with rounded corners.
    card.nineSlice = card.image != 0;
    card.border = 64;
    card.cornerRadius = 40;
    // Only the anchor, pivot and size are set here. The card's place down the list comes from
    // LayoutVertical at the end of Build.
    card.SetAnchor({0.5f, 0}).SetPivot({0.5f, 0}).SetSize({kCardWidth, height});
    Label& t = AddLabel(card, "Title", title, 60, {0, 0}, {60, 36}, {880, 80}, TextAlign::Left);
    t.bold = true;
    return card;
  }

  Button& AddButton(Widget& parent, const std::string& name, const std::string& text, const char* image,
                    Vec2 anchor, Vec2 offset, Vec2 box) {
    Button& b = parent.AddChild<Button>(name, Load(image), Color::White());
    b.nineSlice = b.image != 0;
    b.border = 56;
    // Without its picture the button becomes a green pill: a box 130 high gets a corner radius of
    // 65.
    if (!b.image) {
      b.color = {0.3f, 0.7f, 0.4f, 1};
      b.cornerRadius = box.y / 2;
    }
    b.Place(anchor, offset, box);
    Label& l = b.AddLabel(text, 52);
    l.bold = true;
    // Negative sizes are taken off the button's own: 300 by 130 leaves 260 by 102 for the text.
    l.size = {-40, -28};  // off the button's shaded lower edge
    l.SetOffset({0, -6});
    return b;
  }

  void Build() {
    Canvas& canvas = ctx.canvas;
    Widget& page = canvas.AddChild<Widget>("Gallery");
    page.Stretch();
    // The page only groups its children. As it covers the whole canvas, it is kept from catching
    // taps itself.
    page.raycastTarget = false;

    Image& bg = page.AddChild<Image>("Background", 0, Color{0.93f, 0.91f, 0.97f, 1});
    bg.Stretch();

    Image& header = page.AddChild<Image>("Header", 0, Color{0.36f, 0.28f, 0.6f, 1});
    // The anchors stretch the header from edge to edge, so a width of 0 means exactly the page's
    // width; only the height of 180 is fixed.
    header.SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetSize({0, 180});
    Label& title = AddLabel(header, "Title", "Widget gallery", 84, {0.5f, 0.5f}, {0, 0}, {700, 120});
    title.bold = true;
    title.color = Color::White();
    Button& back = header.AddChild<Button>("Back", Load("UI/btn_back"), Color::White());
    back.Place({0, 0.5f}, {30, 0}, {130, 130});
    // Half of 130, so the button without a picture is a circle.
    if (!back.image) back.cornerRadius = 65;
    Button& settings = header.AddChild<Button>("Settings", Load("UI/btn_settings"), Color::White());
    settings.Place({1, 0.5f}, {-30, 0}, {130, 130});
    if (!settings.image) settings.cornerRadius = 65;

    ScrollList& list = page.AddChild<ScrollList>("List");
    // The height is stretched, so -270 means the page's height less 270. Starting at 190, the list
    // sits 10 below the header and ends 80 above the bottom edge, which leaves room for the corner
    // labels, 46 high and 18 up.
    list.SetAnchors({0.5f, 0}, {0.5f, 1}).SetPivot({0.5f, 0}).SetSize({1060, -270}).SetOffset({0, 190});

    BuildLabels(list);
    BuildImages(list);
    // Gets the page as well, because the panel it opens lies over the whole page and not inside a
    // card.
    BuildButtons(list, page);
    BuildSliders(list);
    BuildTextInput(list);
    BuildParticles(list);
    BuildInnerList(list);
    // Comes after the last card, so that every card gets its place.
    list.LayoutVertical(36, 20, 60);

    // Anchored to the canvas's bottom corners: they stay there whatever the window's shape.
    AddLabel(page, "CornerLeft", "bottom left", 36, {0, 1}, {24, -18}, {420, 46}, TextAlign::Left, kMuted);
    AddLabel(page, "CornerRight", "bottom right", 36, {1, 1}, {-24, -18}, {420, 46}, TextAlign::Right, kMuted);
  }

  void BuildLabels(ScrollList& list) {
    Widget& card = Card(list, "Labels", "Labels", 760);
    AddLabel(card, "Left", "Left aligned", 50, {0, 0}, {60, 130}, {880, 64}, TextAlign::Left);
    AddLabel(card, "Center", "Centred", 50, {0.5f, 0}, {0, 130}, {880, 64});
    AddLabel(card, "Right", "Right aligned", 50, {1, 0}, {-60, 130}, {880, 64}, TextAlign::Right);
    Label& bold = AddLabel(card, "Bold", "Bold type", 50, {0, 0}, {60, 210}, {880, 64}, TextAlign::Left);
    bold.bold = true;
    Label& colour = AddLabel(card, "Colour", "In colour", 50, {1, 0}, {-60, 210}, {880, 64}, TextAlign::Right,
                             {0.85f, 0.3f, 0.35f, 1});
    (void)colour;

    Image& fitBox = card.AddChild<Image>("FitBox", 0, Color{0.9f, 0.88f, 0.96f, 1});
    fitBox.cornerRadius = 14;
    fitBox.Place({0, 0}, {60, 300}, {330, 80});
    // The label is 300 by 70 inside a frame of 330 by 80, which leaves 15 free at the sides and 5
    // above and below.
    Label& fit = AddLabel(fitBox, "Fit", "Shrinks to fit its box", 50, {0.5f, 0.5f}, {0, 0}, {300, 70});
    (void)fit;
    Label& star = AddLabel(card, "Stars", "5 / 75 <sprite=0>", 56, {1, 0}, {-60, 300}, {400, 80},
                           TextAlign::Right);
    // The sprite mark in the text asks for number 0, the first entry of this list.
    star.sprites = {Load("UI/star_filled")};
    // Entry 0 must be something that can be drawn, so the circle steps in when the star picture is
    // missing.
    if (!star.sprites[0]) star.sprites[0] = kCircleImage;
    star.bold = true;

    Label& wrap = AddLabel(card, "Wrapped",
                           "A wrapped paragraph breaks its lines at spaces to fit the width of its box, and "
                           "shrinks only when it still does not fit.",
                           46, {0.5f, 0}, {0, 410}, {880, 170}, TextAlign::Left, kMuted);
    wrap.wrap = true;
    // Accented letters of several languages, which show at a glance whether the font has them.
    AddLabel(card, "Letters", "Zażółć gęślą jaźń · Größe · ¡Olé! · Ça va · Português", 46, {0.5f, 0}, {0, 610},
             {880, 70});
  }

  void BuildImages(ScrollList& list) {
    Widget& card = Card(list, "Images", "Images", 470);
    // Captions are as wide as the pictures above them, 200, so giving a caption its picture's x
    // centres the text below it. The columns start at 60, 290, 520 and 750, 30 apart.
    auto caption = [&](const std::string& name, const std::string& text, float x) {
      AddLabel(card, name, text, 38, {0, 0}, {x, 380}, {200, 50}, TextAlign::Center, kMuted);
    };
    Image& plain = card.AddChild<Image>("Plain", 0, Color{0.98f, 0.72f, 0.2f, 1});
    plain.Place({0, 0}, {60, 150}, {200, 200});
    caption("PlainCaption", "colour", 60);
    Image& round = card.AddChild<Image>("Rounded", 0, Color{0.36f, 0.28f, 0.6f, 1});
    round.cornerRadius = 40;
    round.Place({0, 0}, {290, 150}, {200, 200});
    caption("RoundCaption", "rounded", 290);
    Image& slice = card.AddChild<Image>("NineSlice", Load("UI/button_blue"), Color::White());
    slice.nineSlice = true;
    slice.border = 56;
    // Its middle is at 170 + 80 = 250, level with the neighbours, which are 200 high and start at
    // 150.
    slice.Place({0, 0}, {520, 170}, {200, 160});
    caption("SliceCaption", "nine-slice", 520);
    Image& pic = card.AddChild<Image>("Picture", Load("Tiles/yellow"), Color::White());
    pic.preserveAspect = true;
    pic.Place({0, 0}, {750, 150}, {200, 200});
    caption("PictureCaption", "picture", 750);
  }

  void BuildButtons(ScrollList& list, Widget& page) {
    Widget& card = Card(list, "Buttons", "Buttons", 480);
    Label& count = AddLabel(card, "Count", "Clicks: 0", 46, {1, 0}, {-60, 40}, {400, 70}, TextAlign::Right, kMuted);
    // Two buttons add to the same count after this function has returned, so each callback keeps a
    // share of it. The label is captured by reference and belongs to the card.
    auto clicks = std::make_shared<int>(0);
    Button& play = AddButton(card, "Play", "Play", "UI/button_green", {0, 0}, {60, 150}, {300, 130});
    play.onClick = [clicks, &count] { count.text = "Clicks: " + std::to_string(++*clicks); };
    Button& locked = AddButton(card, "Locked", "Locked", "UI/button_red", {0, 0}, {390, 150}, {300, 130});
    // This button is there to show the locked state, so it gets no onClick.
    locked.interactable = false;
    Button& hint = card.AddChild<Button>("Hint", Load("UI/btn_hint"), Color::White());
    hint.Place({0, 0}, {720, 140}, {150, 150});
    if (!hint.image) hint.cornerRadius = 75;
    hint.onClick = [clicks, &count] { count.text = "Clicks: " + std::to_string(++*clicks); };
    Button& open = AddButton(card, "OpenPanel", "Open a panel", "UI/button_purple", {0.5f, 0}, {0, 300}, {560, 120});

    // An overlay panel that grows from half size and fades in.
    Image& overlay = page.AddChild<Image>("Panel", 0, Color{0.05f, 0.03f, 0.1f, 0.6f});
    overlay.Stretch();
    Image& box = overlay.AddChild<Image>("Box", Load("UI/panel"), Color::White());
    box.nineSlice = box.image != 0;
    box.border = 64;
    box.cornerRadius = 40;
    box.Place({0.5f, 0.5f}, {0, 0}, {800, 640});
    Label& pt = AddLabel(box, "Title", "A panel", 70, {0.5f, 0}, {0, 60}, {680, 90});
    pt.bold = true;
    Label& body = AddLabel(box, "Body",
                           "Panels open by growing from half their size over one second. Taps on the dimmed "
                           "backdrop never reach what lies below.",
                           44, {0.5f, 0}, {0, 180}, {660, 240}, TextAlign::Center, kMuted);
    body.wrap = true;
    Button& close = AddButton(box, "Close", "Close", "UI/button_yellow", {0.5f, 1}, {0, -60}, {360, 120});
    // The panel is built once and starts hidden; opening and closing only switch it on and off.
    overlay.SetActive(false);
    // The callbacks run after this function has returned, so they copy plain pointers to widgets
    // that stay on the page.
    Image* overlayPtr = &overlay;
    Image* boxPtr = &box;
    open.onClick = [overlayPtr, boxPtr] {
      overlayPtr->SetActive(true);
      // Closing only hides the panel and leaves its alpha at 1, so without this reset a second
      // opening would have nothing to fade.
      overlayPtr->alpha = 0;
      // The fade ends after 0.3 seconds, while the box goes on growing until one second has
      // passed.
      overlayPtr->FadeTo(1, 0.3f);
      boxPtr->PopIn(0.5f, 1);
    };
    close.onClick = [overlayPtr] { overlayPtr->SetActive(false); };
  }

  void BuildSliders(ScrollList& list) {
    Widget& card = Card(list, "Controls", "Slider and switch", 420);
    Slider& slider = card.AddChild<Slider>("Volume", 0.5f);
    slider.Place({0, 0}, {60, 160}, {600, 80});
    slider.handleImage = Load("UI/slider_knob");
    // Written to match the slider's starting value of 0.5, since the callback fills the text only
    // when the value changes.
    Label& value = AddLabel(card, "VolumeValue", "Volume 50 %", 46, {1, 0}, {-60, 165}, {260, 70},
                            TextAlign::Right, kMuted);
    slider.onValueChanged = [&value](float v) {
      // The conversion to int cuts off the fraction, so adding 0.5 first rounds to the nearest
      // whole: 0.376 becomes 38.1 and shows 38.
      value.text = "Volume " + std::to_string(static_cast<int>(v * 100 + 0.5f)) + " %";
    };
    Toggle& toggle = card.AddChild<Toggle>("Sound", true);
    toggle.Place({0, 0}, {60, 280}, {170, 90});
    // The first text has to agree with the toggle, which starts on.
    Label& state = AddLabel(card, "SoundState", "Sound: on", 46, {0, 0}, {270, 290}, {500, 70},
                            TextAlign::Left, kMuted);
    toggle.onValueChanged = [&state](bool on) { state.text = on ? "Sound: on" : "Sound: off"; };
  }

  void BuildTextInput(ScrollList& list) {
    Widget& card = Card(list, "Text", "Text input", 360);
    TextInput& input = card.AddChild<TextInput>("Name", "Type your name");
    input.backgroundColor = {0.93f, 0.92f, 0.97f, 1};
    input.maxLength = 24;
    input.Place({0.5f, 0}, {0, 140}, {880, 110});
    Label& echo = AddLabel(card, "Echo", "", 44, {0, 0}, {60, 270}, {880, 60}, TextAlign::Left, kMuted);
    // Clearing the field clears the echo too, so no greeting is left without a name; typing Ann
    // shows "Hello, Ann!".
    input.onValueChanged = [&echo](const std::string& t) { echo.text = t.empty() ? "" : "Hello, " + t + "!"; };
  }

  void BuildParticles(ScrollList& list) {
    Widget& card = Card(list, "Particles", "Particles", 430);
    const struct { const char* name; ParticleEffect::Style style; const char* image; } kinds[] = {
        {"Sparkle", ParticleEffect::Style::Sparkle, "UI/particle_sparkle"},
        {"Dust", ParticleEffect::Style::Dust, "UI/particle_dust"},
        {"Fire", ParticleEffect::Style::Fire, "UI/particle_flame"},
        {"Fireworks", ParticleEffect::Style::Fireworks, nullptr}};
    for (int i = 0; i < 4; ++i) {
      // Stages are 205 wide in steps of 225, so they stand 20 apart: x is 60, 285, 510 and 735,
      // and the last ends at 940, inside the card's 1000.
      const float x = 60 + static_cast<float>(i) * 225;
      Image& stage = card.AddChild<Image>(std::string(kinds[i].name) + "Stage", 0, Color{0.14f, 0.11f, 0.22f, 1});
      stage.cornerRadius = 24;
      // Particles that drift past the stage are cut at its edge instead of showing over the card.
      stage.clipChildren = true;
      stage.Place({0, 0}, {x, 130}, {205, 205});
      ParticleEffect& fx = stage.AddChild<ParticleEffect>(kinds[i].name, kinds[i].style, 7 + static_cast<uint64_t>(i));
      fx.Stretch();
      // Fireworks names no picture, so the null path is kept from Load and the effect's image is
      // left as it was.
      if (kinds[i].image) fx.image = Load(kinds[i].image);
      fx.Play();
      AddLabel(card, std::string(kinds[i].name) + "Caption", kinds[i].name, 38, {0, 0}, {x, 350}, {205, 50},
               TextAlign::Center, kMuted);
    }
  }

  void BuildInnerList(ScrollList& list) {
    Widget& card = Card(list, "Lists", "Scroll list", 560);
    Image& frame = card.AddChild<Image>("RowsFrame", 0, Color{0.9f, 0.88f, 0.96f, 1});
    // The frame has the same place and size as the list but is its sibling, not its content, so it
    // stays still as a backdrop while the rows scroll.
    frame.Place({0.5f, 0}, {0, 130}, {880, 390});
    frame.cornerRadius = 20;
    ScrollList& inner = card.AddChild<ScrollList>("Rows");
    inner.Place({0.5f, 0}, {0, 130}, {880, 390});
    // Twelve rows of 90 take 1080 even before the gaps, against the 390 in view, so there is
    // something to scroll.
    for (int i = 1; i <= 12; ++i) {
      Image& row = inner.Content().AddChild<Image>("Row" + std::to_string(i), 0,
                                                   i % 2 ? Color{1, 1, 1, 1} : Color{0.97f, 0.95f, 1, 1});
      row.cornerRadius = 16;
      row.SetAnchor({0.5f, 0}).SetSize({840, 90});
      AddLabel(row, "Text", "Row " + std::to_string(i), 44, {0, 0.5f}, {30, 0}, {500, 70}, TextAlign::Left);
    }
    inner.LayoutVertical(12, 12, 12);
  }
};

}  // namespace

void BuildGallery(GameContext& context) {
  // The provider belongs to the world's root and so lives on after this call; its destructor would
  // take the click sound off the canvas.
  auto& provider = context.world.Root().AddChild<AudioProvider>(context.services);
  provider.PlayButtonClicksOn(context.canvas);
  // The builder can be a temporary because the callbacks it sets capture widgets and the click
  // count, not the builder itself.
  GalleryBuilder{context, context.services.images}.Build();
}

}  // namespace tw
