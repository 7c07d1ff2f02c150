/*
 * Builds the main menu in its constructor as child widgets with fixed places; later calls change
 * captions, visibility and button rows. Each time the menu is enabled it asks the savedGameExists
 * hook whether continue can be offered and closes up the column to match. The four column buttons
 * play the click here and then hand over to the navigation or the URL opener, while the language
 * and settings buttons leave the click to the navigation. The hooks are optional and are tested
 * before each call.
 */
#include "shell/MenuController.h"

#include <algorithm>
#include <cmath>

#include "platform/Images.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/UrlOpener.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParticleEffect.h"
#include "look/PageStyle.h"
#include "look/PageTexts.h"
#include "shell/AudioProvider.h"
#include "shell/GamePageNavController.h"
#include "shell/WebAddresses.h"

namespace tw {
namespace {

constexpr Vec2 kButtonSize{640, page_style::kPillHeight};
constexpr float kButtonGap = 40;

}  // namespace

// Taken in OnEnable by the first menu enabled while it is empty, not in the constructor, so it
// stays null until a menu is shown.
MenuController* MenuController::instance = nullptr;

MenuController::MenuController(GamePageNavController& nav, Services services, std::string name)
    : Widget(std::move(name)), nav_(nav), services_(services) {
  Stretch();
  raycastTarget = false;
  particleObject = &AddChild<ParticleEffect>("Particles", ParticleEffect::Style::Sparkle, 7);
  particleObject->Stretch();
  particleObject->raycastTarget = false;
  particleObject->image = Img("UI/particle_sparkle");
  particleObject->onBeat = true;  // decoration: moves with the background's beat

  // A fan of three tiles over the title, below the daily reward's pill (top left, 180..310).
  Widget& fan = AddChild<Widget>("Tiles");
  fan.Place({0.5f, 0}, {0, 340}, {600, 330});
  fan.raycastTarget = false;
  const int faces[3] = {27, 33, 36};
  for (int i = 0; i < 3; ++i) {
    Image& body = fan.AddChild<Image>("Tile" + std::to_string(i), Img("Tiles/yellow"));
    // The index spreads the fan: tile 0 sits at x -170, y 28 with angle 12, tile 1 at 0, 0 without
    // a turn, and tile 2 at 170, 28 with angle -12. At 200 wide and 170 apart, neighbours overlap.
    body.Place({0.5f, 0.5f}, {static_cast<float>(i - 1) * 170, std::abs(i - 1) * 28.0f}, {200, 270});
    body.localEuler.z = static_cast<float>(1 - i) * 12;
    body.raycastTarget = false;
    Image& face = body.AddChild<Image>("Face", Img("Faces/mahjong/mahjong_" + std::to_string(faces[i])));
    face.Stretch();
    face.raycastTarget = false;
  }
  title = &AddChild<Label>("Title", "", 190);
  title->Place({0.5f, 0}, {0, 690}, {1000, 230});
  title->bold = true;
  title->color = Color::White();
  tagline = &AddChild<Label>("Tagline", "", 56);
  tagline->Place({0.5f, 0}, {0, 910}, {960, 90});
  tagline->color = {0.85f, 0.95f, 0.88f, 1};

  buttons_ = &AddChild<Widget>("Buttons");
  // Room for four rows and the three gaps between them. The column hangs from the bottom edge, so
  // when LayOutButtons makes it shorter its lower end stays where it is.
  buttons_->Place({0.5f, 1}, {0, -160}, {kButtonSize.x, 4 * kButtonSize.y + 3 * kButtonGap});
  buttons_->raycastTarget = false;
  continueButton = &MenuButton("Continue", "Continue", "UI/button_green", 0);
  newGameButton = &MenuButton("NewGame", "New game", "UI/button_green", 1);
  dailyButton = &MenuButton("Daily", "Daily challenge", "UI/button_purple", 2);
  moreGamesButton = &MenuButton("MoreGames", "More games", "UI/button_blue", 3);
  const ImageId pill = Img("UI/button_neutral");
  languageButton = &AddChild<Button>("Language");
  languageButton->SetNineSlice(pill, Color{0.3f, 0.3f, 0.35f, 1}, 40, 36);
  // The top bar's items share one middle line, 95 units down, with the coin counter.
  languageButton->Place({1, 0}, {-40, 95 - page_style::kSmallPillHeight / 2}, {340, page_style::kSmallPillHeight});
  Label& languageLabel = languageButton->AddLabel("", 48, Color{0.27f, 0.22f, 0.32f, 1});
  languageLabel.bold = true;
  languageButton->playClickSound = false;  // the navigation plays it
  languageButton->onClick = [this] { nav_.EnableLanguage(); };
  const ImageId gear = Img("UI/btn_settings");
  // Without the gear picture the id is 0 and the button becomes a dark plate, rounded below; with
  // it, white leaves the picture's own colours.
  settingsButton = &AddChild<Button>("Settings", gear, gear ? Color::White() : Color{0.3f, 0.3f, 0.35f, 1});
  settingsButton->Place({0, 0}, {484, 95 - page_style::kSmallRoundSize / 2},
                        {page_style::kSmallRoundSize, page_style::kSmallRoundSize});  // right of the coin counter
  settingsButton->preserveAspect = true;
  if (!gear) settingsButton->cornerRadius = 55;
  settingsButton->playClickSound = false;  // the navigation plays it
  settingsButton->onClick = [this] { nav_.EnableSettings(); };
  continueButton->onClick = [this] { ContinueGame(); };
  newGameButton->onClick = [this] { NewGame(); };
  dailyButton->onClick = [this] { DailyChallenngeAction(); };
  moreGamesButton->onClick = [this] { MoreGames(); };
  // Default captions stand until ApplyTexts is called with the store's. This comes last because
  // ApplyTexts reaches into the labels and buttons built above.
  ApplyTexts(PageTexts{});
}

MenuController::~MenuController() {
  // Only the menu that holds the pointer clears it, so destroying a second menu leaves the first
  // one reachable.
  if (instance == this) instance = nullptr;
}

ImageId MenuController::Img(const std::string& path) const {
  return services_.images ? services_.images->Load(path) : 0;
}

// Adds one button to the column at a row counted from 0: row 2 starts two button heights and two
// gaps (80 units) below the column's top. ApplyTexts later finds the caption again as the child
// "Text".
Button& MenuController::MenuButton(const std::string& name, const std::string& text, const std::string& image,
                                   float row) {
  const ImageId id = Img(image);
  Button& b = buttons_->AddChild<Button>(name);
  b.SetNineSlice(id, Color{0.3f, 0.55f, 0.35f, 1}, 40, 36);
  b.Place({0.5f, 0}, {0, row * (kButtonSize.y + kButtonGap)}, kButtonSize);
  Label& label = b.AddLabel(text, 64, page_style::CaptionColorFor(image));
  label.bold = true;
  // The menu's own actions play the click, as the navigation does.
  b.playClickSound = false;
  return b;
}

// Packs the active buttons from the top in a fixed order. With continue hidden, new game moves to
// row 0, daily to row 1 and more games to row 2, and the column becomes three heights and two gaps
// tall.
void MenuController::LayOutButtons() {
  // The buttons close up when continue is not offered.
  float row = 0;
  for (Button* b : {continueButton, newGameButton, dailyButton, moreGamesButton}) {
    if (!b->ActiveSelf()) continue;
    b->SetOffset({0, row * (kButtonSize.y + kButtonGap)});
    row += 1;
  }
  // With no active button, row is 0 and the max keeps the gap term at 0 instead of -40.
  buttons_->size.y = row * kButtonSize.y + std::max(0.0f, row - 1) * kButtonGap;
}

void MenuController::ApplyTexts(const PageTexts& texts) {
  title->text = texts.gameTitleText;
  tagline->text = texts.menuTaglineText;
  continueButton->FindAs<Label>("Text")->text = texts.continueGameText;
  newGameButton->FindAs<Label>("Text")->text = texts.newGameText;
  dailyButton->FindAs<Label>("Text")->text = texts.dailyChallengesText;
  moreGamesButton->FindAs<Label>("Text")->text = texts.newText;
  languageButton->FindAs<Label>("Text")->text = texts.languageText;
}

// An unset hook counts as no saved game, so continue stays hidden.
bool MenuController::SavedGame() const { return savedGameExists && savedGameExists(); }

// Looks the audio up through the world on each click, and stays silent when the menu is in no
// world or the world has no provider.
void MenuController::PlayClick() const {
  if (World* world = GetWorld())
    if (AudioProvider* audio = AudioProvider::FindIn(world->Root())) audio->PlayEffectSound("button", 1, 1, false);
}

void MenuController::OnEnable() {
  if (!instance) instance = this;
  particleObject->SetActive(true);
  particleObject->Play();
  // The visibility is decided only here, so a save made or removed while the menu is up shows at
  // the next enable. It must be set before LayOutButtons, which reads which buttons are active.
  continueButton->SetActive(SavedGame());
  LayOutButtons();
}

void MenuController::OnDisable() {
  particleObject->Stop(true);
  particleObject->SetActive(false);
}

void MenuController::ContinueGame() {
  PlayClick();
  // Asked again at the tap, because the save may have gone since OnEnable decided to show the
  // button.
  if (!SavedGame()) {
    LogLine("MenuController", "Not saved");
    return;
  }
  // Comes before the page change, so the level load that the game page starts finds the saved
  // level already selected.
  if (selectSavedLevel) selectSavedLevel();
  // Set before the page shows: showing the game page starts the level load that reads and clears it.
  nav_.isFromContinue = true;
  nav_.GoToPageAction("GamePage");
}

void MenuController::NewGame() {
  PlayClick();
  // Without preferences, or with the key unset or 0, the player counts as new and goes to the
  // how-to-play page first.
  const bool playedBefore = services_.prefs && services_.prefs->GetInt("OnStartPlay", 0) != 0;
  if (playedBefore) nav_.NexPageAction();
  else nav_.GoToPageAction("HowtoPlayPage");
}

void MenuController::DailyChallenngeAction() {
  PlayClick();
  nav_.EnableDaily();
}

void MenuController::MoreGames() {
  PlayClick();
  const std::string url = GameWebAddresses(services_.prefs).moreGames;
  // Only web addresses leave the game: an address from the preferences must not start a program.
  if (!UrlOpener::IsWebAddress(url)) {
    LogWarning("MenuController", "the more-games address is not a web address; nothing opened");
    return;
  }
  // A missing opener and a failed open end alike: an error in the log, and linkFailed so the
  // player can be told.
  if (!services_.urls || !services_.urls->Open(url)) {
    LogError("MenuController", "could not open " + url);
    if (linkFailed) linkFailed();
  }
}

}  // namespace tw
