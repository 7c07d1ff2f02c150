/*
 * Applies the player's choices to the game and writes them to the preferences. The constructor
 * sets the switch flags, then Start, once the panel's parts are assigned, applies the stored tile
 * style, background and face set and hands over to InitialiseSwitches. Later presses go through
 * the same three select methods, or through OnClickAction for a switch; they store the value,
 * update the panel and tell the callback where the game page is concerned. Opening the settings
 * over the game page holds the level timer, and closing them by any route ends in PanelHidden,
 * which gives the hold back.
 */
#include "shell/SettingsController.h"

#include "board/GameController.h"
#include "board/TileSpriteStore.h"
#include "platform/Images.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/UrlOpener.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "look/PageTexts.h"
#include "shell/AudioProvider.h"
#include "shell/Background.h"
#include "shell/GameBackground.h"
#include "shell/SettingsToggle.h"
#include "shell/ShareDialog.h"
#include "shell/WebAddresses.h"

namespace tw {

SettingsController* SettingsController::instance = nullptr;

namespace {

// One row ties a switch's widget name, preference key, flag and toggle together. The member
// pointers let the constructor, InitialiseSwitches and OnClickAction serve all the switches with
// the same loop.
struct Switch {
  const char* name;  // the widget's
  const char* key;   // the preference's
  bool PlayerSettings::*flag;
  SettingsToggle* SettingsController::*toggle;
  bool onAtFirstRun;  // the first run switches it on; the solver's aids stay off until chosen
};
// Name and key may differ: a press on "AutoZoom" is stored under "Zoom", and "FreeTiles" under
// "freeTiles". Changing a key here would lose what players have already stored under it.
constexpr Switch kSwitches[] = {
    {"Music", "Music", &PlayerSettings::letMusic, &SettingsController::musicToggle, true},
    {"Sound", "Sound", &PlayerSettings::letSound, &SettingsController::soundToggle, true},
    {"AutoZoom", "Zoom", &PlayerSettings::letAutoZoom, &SettingsController::zoomInToggle, true},
    {"FreeTiles", "freeTiles", &PlayerSettings::lethighLightFreeTiles, &SettingsController::freeTiles, true},
    {"WinnableMark", "WinnableMark", &PlayerSettings::letWinnableMark, &SettingsController::winnableToggle, false},
    {"SmartHint", "SmartHint", &PlayerSettings::letSmartHint, &SettingsController::smartHintToggle, false},
};

// The match is exact, so an empty string from a missing preference fails it and Start falls back
// to the first set.
bool IsSpriteSet(const std::string& sprite) {
  for (const char* known : SettingsController::kSpriteSets)
    if (sprite == known) return true;
  return false;
}

}  // namespace

// "Launch" is read once and kept, so the flags set here and the later Start agree on whether this
// is the first run. With Launch 0 or no preferences, the first four switches are on and the last
// two need a stored non-zero value. With Launch 1 and Music 0, the music flag is off.
SettingsController::SettingsController(Services services, std::string name)
    : SceneObject(std::move(name)), services_(services) {
  if (!instance) instance = this;
  launchAtStart_ = services_.prefs ? services_.prefs->GetInt("Launch", 0) : 0;
  // The flags hold from creation on; Start writes them back.
  for (const Switch& s : kSwitches)
    this->*s.flag = s.onAtFirstRun ? launchAtStart_ == 0 || !services_.prefs || services_.prefs->GetInt(s.key, 0) != 0
                                   : services_.prefs && services_.prefs->GetInt(s.key, 0) != 0;
}

SettingsController::~SettingsController() {
  // A second controller did not set the pointer, so its end must not clear the first one's.
  if (instance == this) instance = nullptr;
}

void SettingsController::PlayButton() const {
  if (audio) audio->PlayEffectSound("button", 1, 1, false);
}

bool SettingsController::GamePageActive() const { return links && links->GamePageShown(); }

void SettingsController::Start() {
  if (instance != this || started_) return;
  started_ = true;
  Preferences* prefs = services_.prefs;
  // The stored choices are read before the defaults and the select methods write to the same keys.
  const std::string tile = prefs ? prefs->GetString("tile") : "";
  const std::string bg = prefs ? prefs->GetString("BG") : "";
  std::string sprite = prefs ? prefs->GetString("Sprite") : "";
  // An edited preference or a removed face set: the default set, as the board shows it.
  if (!IsSpriteSet(sprite)) sprite = kSpriteSets[0];

  tileTweens_.assign(2, Sequence{});
  tweens.assign(sprites.size(), Sequence{});
  bgsTween.assign(bgs.size(), Sequence{});
  // The background pulses are made in advance and paused; BGSelect restarts the chosen one instead
  // of building it again.
  for (size_t i = 0; i < bgs.size(); ++i) Pulse(bgs[i], bgsTween[i], true);

  // What the player has not chosen yet is stored as a default, so it never replaces another instance's
  // choice, nor a stored value this run cannot read.
  if (prefs) {
    prefs->SetDefaultString("tile", "yellow");
    prefs->SetDefaultString("BG", kDefaultBackground);
    prefs->SetDefaultString("Sprite", kSpriteSets[0]);
  }
  TileSelect(tile.empty() ? "yellow" : tile);
  BGSelect(IsKnownBackground(bg) ? bg : kDefaultBackground);
  SpriteSelect(sprite);
  InitialiseSwitches(launchAtStart_);
}

// Start passes the launch value the constructor read. On the first run a switch that starts on
// becomes 1 even if its key holds 0, while WinnableMark and SmartHint keep what is stored, or 0.
void SettingsController::InitialiseSwitches(int launch) {
  Preferences* prefs = services_.prefs;
  for (const Switch& s : kSwitches) {
    SettingsToggle* toggle = this->*s.toggle;
    if (toggle) toggle->callback = this;
    // The first run turns every switch on. What this run has not read from the file goes as a default:
    // another instance started at the same moment may have stored the player's choice meanwhile.
    if (prefs && launch == 0 && s.onAtFirstRun) {
      if (prefs->HasKey(s.key)) prefs->SetInt(s.key, 1);
      else prefs->SetDefaultInt(s.key, 1);
    }
    // Read after the first-run write above, so that value is the one that reaches the flag and the
    // toggle.
    const int value = prefs ? prefs->GetInt(s.key, 0) : s.onAtFirstRun ? 1 : 0;
    if (prefs) prefs->SetInt(s.key, value);  // a later run's missing key is stored as off
    this->*s.flag = value != 0;
    if (toggle) toggle->SetToggle(value == 1);
  }
  currentBGAudio = "menu_background";
  if (audio) audio->PlayEffectMusic(currentBGAudio, 1, 1, true);
  if (callback) callback->ChangeHighLightAction(lethighLightFreeTiles);
  // Marked after the loop, so the switches have their first-run values before the run stops
  // counting as the first.
  if (prefs && prefs->HasKey("Launch")) prefs->SetInt("Launch", 1);
  else if (prefs) prefs->SetDefaultInt("Launch", 1);
}

void SettingsController::EnableSettings() {
  isSettings = true;
  if (gameController && GamePageActive()) {
    gameController->SaveDataAction();
    // One hold among the others (a booster panel, the window in the background): closing gives back only it.
    gameController->timerHolds.Hold(PauseHolds::kSettings);
  }
  if (panel) panel->Show();
}

// Calls PanelHidden itself, so the flag and the timer hold are given back even without a panel.
void SettingsController::CloseAction() {
  if (panel) panel->Hide();
  PanelHidden();
}

// Does not ask whether the game page is shown: HowToPlayAction changes the page before it closes,
// and a hold taken earlier must still be released.
void SettingsController::PanelHidden() {
  isSettings = false;
  if (gameController) gameController->timerHolds.Release(PauseHolds::kSettings);
}

void SettingsController::Pulse(Image* target, Sequence& pulse, bool paused) {
  if (pulse.State()) pulse.Kill();
  pulse = Sequence{};
  if (!target) return;
  target->localScale = {1, 1, 1};
  World* world = GetWorld();
  if (!world) return;
  TweenManager& t = world->Tweens();
  pulse = t.NewSequence();
  pulse.Append(t.Scale(*target, 1.2f, 0.4f)).Append(t.Scale(*target, 1.0f, 0.4f));
  pulse.SetLoops(-1);
  if (paused) pulse.Pause();
}

int SettingsController::Playing(const std::vector<Sequence>& pulses) {
  for (size_t i = 0; i < pulses.size(); ++i)
    if (pulses[i].IsPlaying()) return static_cast<int>(i);
  return -1;
}

// Null swatches and those without a mark are skipped. A null choice matches none of the rest, so
// it switches their marks off.
void SettingsController::MarkChosen(const std::vector<Image*>& group, const Image* chosen) {
  for (Image* swatch : group)
    if (Widget* mark = swatch ? swatch->FindAs<Widget>(kChosenMark) : nullptr) mark->SetActive(swatch == chosen);
}

int SettingsController::PulsingTileStyle() const { return Playing(tileTweens_); }
int SettingsController::PulsingBackground() const { return Playing(bgsTween); }
int SettingsController::PulsingSprite() const { return Playing(tweens); }

// Any name but "yellow" selects the white button, though the name is stored as given. Both old
// pulses are killed before their handles are dropped, or they would go on scaling the buttons.
void SettingsController::TileSelect(const std::string& tileColor) {
  PlayButton();
  tileTweens_.resize(2);
  Image* buttons[2] = {yellowTile, whiteTile};
  for (int i = 0; i < 2; ++i) {
    if (tileTweens_[i].State()) tileTweens_[i].Kill();
    tileTweens_[i] = Sequence{};
    if (buttons[i]) buttons[i]->localScale = {1, 1, 1};
  }
  if (services_.prefs) services_.prefs->SetString("tile", tileColor);
  const int chosen = tileColor == "yellow" ? 0 : 1;
  Pulse(buttons[chosen], tileTweens_[chosen], false);
  MarkChosen({yellowTile, whiteTile}, buttons[chosen]);
  // The face-set swatches take the body picture of the new style; if none is found they keep the
  // one they have.
  if (tileSpriteStore) {
    const ImageId body = tileSpriteStore->GetTileTypeSprite(tileColor);
    for (Image* set : sprites)
      if (set && body) set->image = body;
  }
  if (callback) callback->ChangeColorAction();
}

// The picture changes between stopping and restarting the background's animation. A name without a
// button stops the pulses but leaves the stored choice and the mark as they were, and its picture
// is still tried.
void SettingsController::BGSelect(const std::string& bgColor) {
  PlayButton();
  if (background) background->StopAnimation();
  bgsTween.resize(bgs.size());
  for (size_t i = 0; i < bgs.size(); ++i) {
    if (bgsTween[i].State()) bgsTween[i].Pause();
    if (bgs[i]) bgs[i]->localScale = {1, 1, 1};
  }
  bool known = false;
  for (size_t i = 0; i < bgs.size() && !known; ++i) {
    if (!bgs[i] || bgs[i]->Name() != bgColor) continue;
    known = true;
    if (bgsTween[i].State()) bgsTween[i].Restart();
    else Pulse(bgs[i], bgsTween[i], false);
    MarkChosen(bgs, bgs[i]);
  }
  // Only a background that a button offers is remembered; any picture of that name is shown.
  if (known && services_.prefs) services_.prefs->SetString("BG", bgColor);
  if (services_.images) {
    ImageId picture = services_.images->Load("BGs/" + bgColor);
    if (!picture) {
      // A removed picture would leave the board on a bare surface.
      LogWarning("SettingsController", "no background picture \"" + bgColor + "\"; showing " + kDefaultBackground);
      picture = services_.images->Load(std::string("BGs/") + kDefaultBackground);
    }
    for (Image* surface : {gameBG, loadingBG}) {
      if (!surface) continue;
      surface->image = picture;
      // White leaves the picture untinted; without a picture the surface keeps its own colour.
      if (picture) surface->color = Color::White();
    }
  }
  if (background) background->StartAnimation();
}

// A swatch is matched to its set by position: "viking" is index 2, so sprites[2] pulses. An
// unknown name changes neither the preference nor the mark, but the old pulse has already stopped
// and the callback is still called.
void SettingsController::SpriteSelect(const std::string& sprite) {
  PlayButton();
  tweens.resize(sprites.size());
  for (size_t i = 0; i < sprites.size(); ++i) {
    if (tweens[i].State()) tweens[i].Kill();
    tweens[i] = Sequence{};
    if (sprites[i]) sprites[i]->localScale = {1, 1, 1};
  }
  if (!IsSpriteSet(sprite)) {
    LogWarning("SettingsController", "no face set named \"" + sprite + "\"; the stored one stays");
  } else {
    if (services_.prefs) services_.prefs->SetString("Sprite", sprite);
    for (size_t i = 0; i < std::size(kSpriteSets) && i < sprites.size(); ++i)
      if (sprite == kSpriteSets[i]) {
        Pulse(sprites[i], tweens[i], false);
        MarkChosen(sprites, sprites[i]);
      }
  }
  if (callback) callback->ChangeSpriteAction();
}

// The new state comes from the stored value, not from the argument: 0 becomes 1 and anything else
// becomes 0.
void SettingsController::OnClickAction(bool /*toggle*/, const std::string& name) {
  PlayButton();
  Preferences* prefs = services_.prefs;
  for (const Switch& s : kSwitches) {
    if (name != s.name) continue;
    const int value = prefs && prefs->GetInt(s.key, 0) != 0 ? 0 : 1;
    if (prefs) prefs->SetInt(s.key, value);
    this->*s.flag = value != 0;
    if (SettingsToggle* toggle = this->*s.toggle) toggle->SetToggle(value != 0);
  }
  currentBGAudio = GamePageActive() ? "game_background" : "menu_background";
  // This runs after a press on any switch. Music that is already playing is left alone, so that
  // pressing "Sound", for example, does not start the track again.
  if (audio) {
    if (!prefs || prefs->GetInt("Music", 0) == 0) {
      audio->StopCurrentOneShotEffect();
      audio->StopEffect(currentBGAudio);
    } else if (!audio->isplayingMusic) {
      audio->PlayEffectMusic(currentBGAudio, 1, 1, true);
    }
  }
  if (callback) callback->ChangeHighLightAction(lethighLightFreeTiles);
}

void SettingsController::ChangeLanguageAction() {
  PlayButton();
  CloseAction();
  if (links) links->OpenLanguage();
}

void SettingsController::HowToPlayAction() {
  if (links) links->GoToPage("HowtoPlayPage");
  // Only the panel closes: this controller stays on, so the settings work for the rest of the run.
  CloseAction();
}

void SettingsController::OpenPage(const std::string& url) const {
  PlayButton();
  if (!services_.urls || !services_.urls->Open(url)) {
    LogError("SettingsController", "could not open " + url);
    if (linkFailed) linkFailed();
  }
}

void SettingsController::PrivacyPolicy() { OpenPage(GameWebAddresses(services_.prefs).privacyPolicy); }
void SettingsController::TermsOfUse() { OpenPage(GameWebAddresses(services_.prefs).termsOfUse); }
void SettingsController::ContactUsButttonAction() { OpenPage(GameWebAddresses(services_.prefs).contact); }

// Closing first releases the timer hold and hides this panel before the rating opens.
void SettingsController::RateUsAction() {
  CloseAction();
  if (links) links->OpenRating();
}

void SettingsController::ShareButtonAction() {
  const PageTexts english;
  const PageTexts& t = texts ? *texts : english;
  ShareDialog::ShareText(t.shareMessageText + " " + GameWebAddresses(services_.prefs).store, true, t.shareTitleText);
}

}  // namespace tw
