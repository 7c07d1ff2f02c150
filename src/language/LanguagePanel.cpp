/*
 * Builds the language panel from one table of eight entries and keeps its captions and marking in
 * step with the language manager. A tapped button passes its language name to the manager, which
 * reads that language's file and then runs its appliers; the one registered here rewrites the
 * captions and moves the marking. Showing and hiding the panel stops and restarts the music, and
 * holds and releases the level timer through the links. Calls into the manager from a tap or the
 * destructor first check its life token, because the panel may outlive it.
 */
#include "language/LanguagePanel.h"

#include <iterator>

#include "language/LanguageManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "look/PageStyle.h"
#include "look/PageTexts.h"

namespace tw {

using namespace page_style;

namespace {

constexpr Vec2 kBoxSize{page_style::kNarrowCardWidth, 960};
constexpr Vec2 kButtonSize{380, 140};
constexpr float kFirstRow = 230;
// Rows start at 230, 400, 570 and 740; with buttons 140 high the step leaves 30 units between
// them, the same gap as between the two columns (410 apart, 380 wide).
constexpr float kRowStep = 170;
constexpr float kColumnOffset = 205;  // from the box's centre line
constexpr Color kSelectedColor{0.3f, 0.65f, 0.35f, 1};  // without button art
constexpr Color kOtherColor{0.86f, 0.84f, 0.8f, 1};

// Laid out by each language's own name, as a player who cannot read the current language looks for it.
struct Entry {
  // Serves as the button's widget name, the argument sent to the manager and the value compared
  // with currentLanguage, so it must match the manager's spelling exactly or the tap is refused.
  const char* language;
  std::string PageTexts::*caption;
  Label* LanguagePanel::*label;
};
// The order here is the layout, filled left to right and then down: German and English share the
// first row.
constexpr Entry kEntries[] = {
    {"German", &PageTexts::germanText, &LanguagePanel::germanButton},
    {"English", &PageTexts::englishText, &LanguagePanel::englishButton},
    {"Spanish", &PageTexts::spanishText, &LanguagePanel::spanishButton},
    {"French", &PageTexts::frenchText, &LanguagePanel::frenchButton},
    {"Italian", &PageTexts::italianText, &LanguagePanel::italianButton},
    {"Dutch", &PageTexts::dutchText, &LanguagePanel::dutchButton},
    {"Polish", &PageTexts::polishText, &LanguagePanel::polishButton},
    {"Portuguese", &PageTexts::portugueseText, &LanguagePanel::portugueseButton},
};

}  // namespace

LanguagePanel::LanguagePanel(LanguageManager& manager, Images* images, LanguagePanelLinks& links, std::string name)
    : Panel(std::move(name)), manager_(manager), links_(links), managerLife_(manager.LifeToken()) {
  panelFather = this;
  panel = panelObject;
  selectButtonImage = Load(images, "UI/button_green");
  diSelectButtonImage = Load(images, "UI/button_neutral");

  const ImageId art = Load(images, "UI/panel");
  Image& box = panelObject->AddChild<Image>("Body").SetNineSlice(art, Color{0.2f, 0.16f, 0.3f, 1}, 60, 40);
  box.Place({0.5f, 0.5f}, {0, 0}, kBoxSize);

  const PageTexts& texts = manager.Texts();
  langPanelTitle =
      &PlaceLabel(box, "Title", texts.languageText, 80, {0.5f, 0}, {0, 60}, {kBoxSize.x - 240, 120});
  langPanelTitle->bold = true;

  for (size_t i = 0; i < std::size(kEntries); ++i) {
    const Entry& e = kEntries[i];
    Button& b = box.AddChild<Button>(e.language, diSelectButtonImage, Color::White());
    const float column = (i % 2 == 0) ? -kColumnOffset : kColumnOffset;
    // The integer division gives two entries to a row: Dutch, index 5, lands in the right column
    // at 230 + 2 * 170 = 570.
    b.Place({0.5f, 0}, {column, kFirstRow + static_cast<float>(i / 2) * kRowStep}, kButtonSize);
    b.border = 40;
    Label& caption = b.AddLabel(texts.*e.caption, 54);
    caption.bold = true;
    // A negative size is taken off the button's own, so 380 by 140 leaves the caption 340 by 112.
    caption.size = {-40, -28};  // off the button's shaded lower edge
    caption.SetOffset({0, -6});
    this->*e.label = &caption;
    const std::string language = e.language;
    b.onClick = [this, language] { LanguageSelect(language); };
    buttonImages.push_back(&b);
  }

  closeButton = &AddCloseButton(box, images);
  closeButton->onClick = [this] { ClosePanelAction(); };

  // Registering an applier doesn't run it, so the first marking is made here, once all the buttons
  // and captions exist.
  SetSelectedButtonAction();
  applierId_ = manager.AddApplier([this] { ApplyTexts(); });
}

LanguagePanel::~LanguagePanel() {
  // The applier captures this panel, so a living manager must drop it; an expired token means the
  // manager's list has gone with it.
  if (!managerLife_.expired()) manager_.RemoveApplier(applierId_);
}

void LanguagePanel::OpenPanelAction(const std::string& /*audio*/) { Show(); }

void LanguagePanel::ClosePanelAction() { Hide(); }

void LanguagePanel::LanguageSelect(const std::string& lang) {
  if (!managerLife_.expired()) manager_.LanguageSelect(lang);
}

void LanguagePanel::SetSelectedButtonAction() {
  // An empty name matches no button, so without a manager, or before any language was applied, all
  // eight are drawn as unselected.
  const std::string current = managerLife_.expired() ? std::string() : manager_.currentLanguage;
  for (Image* image : buttonImages) {
    const bool selected = image->Name() == current;
    image->image = selected ? selectButtonImage : diSelectButtonImage;
    // Tested per button on its own picture: with art the tint is white, without it the colour
    // alone tells the selected one apart.
    image->color = image->image ? Color::White() : (selected ? kSelectedColor : kOtherColor);
    image->nineSlice = image->image != 0;
    image->cornerRadius = image->image ? 0 : 40;
    if (Label* caption = CaptionOf(image->Name())) caption->color = selected ? Color::White() : kInk;
  }
}

// Runs as an applier, after the manager has filled the store and set currentLanguage, so the
// marking already sees the new language. It reads the manager without checking the token, so a
// direct call needs a living manager.
void LanguagePanel::ApplyTexts() {
  const PageTexts& texts = manager_.Texts();
  langPanelTitle->text = texts.languageText;
  for (const Entry& e : kEntries) (this->*e.label)->text = texts.*e.caption;
  SetSelectedButtonAction();
}

Label* LanguagePanel::CaptionOf(const std::string& lang) const {
  for (const Entry& e : kEntries)
    if (lang == e.language) return this->*e.label;
  return nullptr;
}

void LanguagePanel::Shown() {
  // Nothing plays over the choice of a language.
  const bool onGamePage = links_.GamePageShown();
  currentBGAudio = onGamePage ? "game_background" : "menu_background";
  links_.StopOneShots();
  links_.StopSound(currentBGAudio);
  // Remembered for closing, so that the release depends on the hold taken here and not on which
  // page is shown by then.
  timerHeld_ = onGamePage;
  if (timerHeld_) links_.HoldTimer();
}

void LanguagePanel::Hidden() {
  // However the panel was closed (its button or the back key), the music and the timer come back.
  const bool onGamePage = links_.GamePageShown();
  // Worked out anew, so the music that starts suits the page shown at closing.
  currentBGAudio = onGamePage ? "game_background" : "menu_background";
  links_.PlayMusic(currentBGAudio);
  // Only the hold this panel took is given back.
  if (timerHeld_) links_.ReleaseTimer();
  // Cleared so that a further hide without a new opening can't release the timer twice.
  timerHeld_ = false;
}

}  // namespace tw
