#include "shell/SettingsPanel.h"

#include <functional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "look/PageStyle.h"
#include "look/PageTexts.h"
#include "shell/SettingsController.h"
#include "shell/SettingsToggle.h"

namespace tw {

using namespace page_style;

namespace {

// Laid out inside the 1080 x 1920 reference, so it fits a portrait phone and a wide window alike. The chosen
// button of each group pulses to 1.2 times its size: the gaps leave it room to grow without covering its
// neighbours or the captions.
constexpr Vec2 kBoxSize{1000, 1893};
constexpr float kInner = 880;  // width of the rows
constexpr float kTitleTop = 24;
constexpr float kSwitchTop = 130, kSwitchRow = 74;
constexpr float kStyleTop = 574;
constexpr Vec2 kStyleButton{96, 134};
constexpr float kCaptionHeight = 70;
constexpr float kFacesTop = 733;  // the caption; the buttons under it
constexpr Vec2 kFaceButton{104, 146};
constexpr float kFaceStep = 146;
constexpr float kBgTop = 984;
constexpr Vec2 kBgButton{112, 172};
constexpr float kBgStep = 146, kBgRowStep = 190;
constexpr float kEntriesTop = 1468;
constexpr Vec2 kEntry{430, 96};
constexpr float kEntryGap = 16;
constexpr float kLinksTop = 1693;
constexpr Vec2 kLink{430, 80};  // two lines of the small type: some languages need them
constexpr Color kBoxColor{0.97f, 0.95f, 0.9f, 1};
constexpr Color kEntryColor{0.3f, 0.3f, 0.35f, 1};

constexpr Color kChosenRing{0.08f, 0.41f, 0.16f, 1};  // the green of "go on", as the chosen language

// The mark of the chosen swatch, shown by the controller: a green ring just outside the swatch and a tick in
// its lower right corner, so the choice does not rest on the pulse alone.
void AddChosenMark(Button& swatch, ImageId ring, ImageId tick) {
  Widget& mark = swatch.AddChild<Widget>(SettingsController::kChosenMark);
  mark.Stretch();
  mark.raycastTarget = false;
  Image& r = mark.AddChild<Image>("Ring").SetNineSlice(ring, kChosenRing, 40, 20);
  r.color = kChosenRing;
  r.Stretch(-14);
  r.raycastTarget = false;
  Image& t = mark.AddChild<Image>("Tick", tick, tick ? Color::White() : kChosenRing);
  t.Place({1, 1}, {4, 4}, {64, 64});
  t.preserveAspect = true;
  t.raycastTarget = false;
  if (!tick) t.cornerRadius = 32;
  mark.SetActive(false);
}

// A row's caption, left-aligned across the row.
Label& SectionTitle(Widget& box, const char* name, const std::string& text, float y) {
  Label& l = PlaceLabel(box, name, text, 54, {0.5f, 0}, {0, y}, {kInner, kCaptionHeight}, TextAlign::Left);
  l.bold = true;
  return l;
}

}  // namespace

SettingsPanel::SettingsPanel(SettingsController& c, const PageTexts& texts, Images* images, std::string name)
    : Panel(std::move(name)), controller_(c) {
  const ImageId art = Load(images, "UI/panel");
  const ImageId ring = Load(images, "UI/ring"), tick = Load(images, "UI/check");
  Image& box = panelObject->AddChild<Image>("Body").SetNineSlice(art, kBoxColor, 60, 40);
  box.Place({0.5f, 0.5f}, {0, 0}, kBoxSize);

  title = &PlaceLabel(box, "Title", texts.settingsText, 80, {0.5f, 0}, {0, kTitleTop}, {kBoxSize.x - 260, 100});
  title->bold = true;
  closeButton = &AddCloseButton(box, images);
  closeButton->onClick = [&c] { c.CloseAction(); };  // the click is the canvas's: CloseAction plays none

  // The six switches.
  const ImageId on = Load(images, "UI/switch_on"), off = Load(images, "UI/switch_off");
  struct Row {
    const char* name;
    std::string PageTexts::*caption;
    SettingsToggle* SettingsController::*field;
  };
  const Row rows[] = {{"Music", &PageTexts::musicText, &SettingsController::musicToggle},
                      {"Sound", &PageTexts::soundText, &SettingsController::soundToggle},
                      {"AutoZoom", &PageTexts::autoZoomInText, &SettingsController::zoomInToggle},
                      {"FreeTiles", &PageTexts::highlightText, &SettingsController::freeTiles},
                      {"WinnableMark", &PageTexts::winnableMarkText, &SettingsController::winnableToggle},
                      {"SmartHint", &PageTexts::smartHintText, &SettingsController::smartHintToggle}};
  for (int i = 0; i < 6; ++i) {
    SettingsToggle& t = box.AddChild<SettingsToggle>(rows[i].name, texts.*rows[i].caption, on, off);
    t.Place({0.5f, 0}, {0, kSwitchTop + static_cast<float>(i) * kSwitchRow}, {kInner, kSwitchRow - 4});
    t.caption->size.y = kSwitchRow - 4;
    t.button->size = {150, kSwitchRow - 6};
    c.*rows[i].field = &t;
  }

  // Tile style: the two bodies, side by side after the caption.
  colorTitle = &SectionTitle(box, "ColorTitle", texts.colorText, kStyleTop + (kStyleButton.y - kCaptionHeight) / 2);
  colorTitle->size.x = kInner - 2 * (kStyleButton.x + 40);
  colorTitle->SetOffset({-(kStyleButton.x + 40), kStyleTop + (kStyleButton.y - kCaptionHeight) / 2});
  auto styleButton = [&](const char* nameOf, const char* picture, float x, const std::string& value) {
    Button& b = box.AddChild<Button>(nameOf, Load(images, picture), Color::White());
    b.Place({0.5f, 0}, {x, kStyleTop}, kStyleButton);
    b.preserveAspect = true;
    b.playClickSound = false;
    b.onClick = [&c, value] { c.TileSelect(value); };
    AddChosenMark(b, ring, tick);
    return &b;
  };
  c.yellowTile = styleButton("yellow", "Tiles/yellow", kInner / 2 - kStyleButton.x * 1.5f - 40, "yellow");
  c.whiteTile = styleButton("white", "Tiles/white", kInner / 2 - kStyleButton.x / 2, SettingsController::kWhiteTile);

  // Face sets: each previews one face on the tile style's body.
  spritesTitle = &SectionTitle(box, "SpritesTitle", texts.spritesText, kFacesTop);
  for (int i = 0; i < 6; ++i) {
    const std::string set = SettingsController::kSpriteSets[i];
    Button& b = box.AddChild<Button>(set, Load(images, "Tiles/yellow"), Color::White());
    b.Place({0.5f, 0}, {(static_cast<float>(i) - 2.5f) * kFaceStep, kFacesTop + kCaptionHeight + 10}, kFaceButton);
    b.playClickSound = false;
    b.onClick = [&c, set] { c.SpriteSelect(set); };
    Image& face = b.AddChild<Image>("Face", Load(images, "Faces/" + set + "/" + set + "_1"), Color::White());
    face.Stretch();
    face.preserveAspect = true;
    face.raycastTarget = false;
    AddChosenMark(b, ring, tick);
    c.sprites.push_back(&b);
  }

  // Backgrounds: two rows of thumbnails, each button named by its background.
  bgTitle = &SectionTitle(box, "BgTitle", texts.bgText, kBgTop);
  for (int n = 18, i = 0; n <= 28; ++n, ++i) {
    const std::string bg = "Background_" + std::to_string(n);
    const int row = i < 6 ? 0 : 1;
    const float column = row == 0 ? static_cast<float>(i) - 2.5f : static_cast<float>(i - 6) - 2.0f;
    Button& b = box.AddChild<Button>(bg, Load(images, "BGs/" + bg), Color::White());
    b.Place({0.5f, 0}, {column * kBgStep, kBgTop + kCaptionHeight + 15 + static_cast<float>(row) * kBgRowStep},
            kBgButton);
    b.coverBox = true;
    b.playClickSound = false;
    b.onClick = [&c, bg] { c.BGSelect(bg); };
    AddChosenMark(b, ring, tick);
    c.bgs.push_back(&b);
  }

  // How to play, language, rating and sharing.
  const ImageId pill = Load(images, "UI/button_neutral");
  auto entry = [&](const char* nameOf, const std::string& text, int index, std::function<void()> action) {
    Button& b = box.AddChild<Button>(nameOf);
    b.SetNineSlice(pill, kEntryColor, 40, 36);
    const float x = index % 2 == 0 ? -(kEntry.x / 2 + 10) : kEntry.x / 2 + 10;
    b.Place({0.5f, 0}, {x, kEntriesTop + static_cast<float>(index / 2) * (kEntry.y + kEntryGap)}, kEntry);
    Label& l = b.AddLabel(text, 48, kInk);
    l.bold = true;
    l.size = {-40, -24};
    b.playClickSound = false;
    b.onClick = std::move(action);
    return &b;
  };
  howToPlayButton = entry("HowToPlay", texts.howtoplayText, 0, [&c] { c.HowToPlayAction(); });
  languageButton = entry("Language", texts.languageText, 1, [&c] { c.ChangeLanguageAction(); });
  rateButton = entry("Rate", texts.rateText, 2, [&c] { c.RateUsAction(); });
  shareButton = entry("Share", texts.shareText, 3, [&c] { c.ShareButtonAction(); });
  // These entries play the click here; the controller's own actions for them do not.
  for (Button* b : {howToPlayButton, rateButton, shareButton}) b->playClickSound = true;

  // The links, small and underneath: privacy and terms side by side, the contact under them.
  auto link = [&](const char* nameOf, const std::string& text, int index, std::function<void()> action) {
    Button& b = box.AddChild<Button>(nameOf, 0, Color{0, 0, 0, 0});
    const float x = index == 2 ? 0 : index == 0 ? -(kLink.x / 2 + 10) : kLink.x / 2 + 10;
    b.Place({0.5f, 0}, {x, kLinksTop + (index == 2 ? kLink.y + 8 : 0)}, kLink);
    Label& l = b.AddLabel(text, 38, kMuted);
    l.size = {-10, -4};
    l.wrap = true;
    b.playClickSound = false;
    b.onClick = std::move(action);
    return &b;
  };
  privacyButton = link("Privacy", texts.privacyPolicyText, 0, [&c] { c.PrivacyPolicy(); });
  termsButton = link("Terms", texts.termsOfUseText, 1, [&c] { c.TermsOfUse(); });
  contactButton = link("Contact", texts.contactText, 2, [&c] { c.ContactUsButttonAction(); });

  c.panel = this;
}

void SettingsPanel::ApplyTexts(const PageTexts& texts) {
  title->text = texts.settingsText;
  colorTitle->text = texts.colorText;
  spritesTitle->text = texts.spritesText;
  bgTitle->text = texts.bgText;
  const std::pair<SettingsToggle*, const std::string*> switches[] = {
      {controller_.musicToggle, &texts.musicText},
      {controller_.soundToggle, &texts.soundText},
      {controller_.zoomInToggle, &texts.autoZoomInText},
      {controller_.freeTiles, &texts.highlightText},
      {controller_.winnableToggle, &texts.winnableMarkText},
      {controller_.smartHintToggle, &texts.smartHintText}};
  for (const auto& [toggle, text] : switches)
    if (toggle) toggle->caption->text = *text;
  const std::pair<Button*, const std::string*> captions[] = {
      {howToPlayButton, &texts.howtoplayText}, {languageButton, &texts.languageText},
      {rateButton, &texts.rateText},           {shareButton, &texts.shareText},
      {privacyButton, &texts.privacyPolicyText}, {termsButton, &texts.termsOfUseText},
      {contactButton, &texts.contactText}};
  for (const auto& [button, text] : captions)
    if (Label* l = button->FindAs<Label>("Text")) l->text = *text;
}

// Reports the hiding whichever way it came about, so the controller marks the settings closed and
// releases the timer hold.
void SettingsPanel::Hidden() { controller_.PanelHidden(); }

}  // namespace tw
