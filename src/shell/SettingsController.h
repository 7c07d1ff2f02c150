#pragma once
// The player's settings: the four switches (music, sound, automatic zoom, free-tile highlighting), the tile
// style, the background and the face set. Keeps them in the preferences, exposes the switches as the flags the
// audio, board and camera read, drives the settings panel's choices and pulses, and tells the game page of a
// change through its callback.
#include <functional>
#include <string>
#include <vector>

#include "platform/PlayerSettings.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/Tween.h"
#include "shell/SettingsDelegate.h"

namespace tw {

class AudioProvider;
class Background;
class GameController;
class Image;
class Panel;
class SettingsToggle;
class TileSpriteStore;
struct PageTexts;

// What the settings need of the pages around them. The shell's wiring implements it (shell/ShellLinks.h).
class SettingsLinks {
 public:
  virtual bool GamePageShown() const = 0;  // the game page's controller is active
  virtual void GoToPage(const std::string& page) = 0;
  virtual void OpenLanguage() = 0;  // EnableLanguage and the language panel's opening
  virtual void OpenRating() = 0;    // EnableRatiingPanel

 protected:
  ~SettingsLinks() = default;
};

class SettingsController : public SceneObject, public PlayerSettings, public toggleDelegate {
 public:
  // The first settings controller created; cleared when it is destroyed.
  static SettingsController* instance;
  static SettingsController* Instance() { return instance; }

  // The flags are read from the preferences at once (first run: all on), so whatever is built after this
  // controller sees the player's switches.
  explicit SettingsController(Services services = {}, std::string name = "SettingsController");
  ~SettingsController() override;

  // The panel's parts; set before Start (any may be null).
  AudioProvider* audio = nullptr;  // null: silent
  Panel* panel = nullptr;
  Image* yellowTile = nullptr;
  Image* whiteTile = nullptr;
  std::vector<Image*> bgs;      // each named by its background
  std::vector<Image*> sprites;  // in the order of kSpriteSets
  SettingsToggle* musicToggle = nullptr;
  SettingsToggle* soundToggle = nullptr;
  SettingsToggle* zoomInToggle = nullptr;
  SettingsToggle* freeTiles = nullptr;
  SettingsToggle* winnableToggle = nullptr;
  SettingsToggle* smartHintToggle = nullptr;
  Image* gameBG = nullptr;     // the game page's background surface
  Image* loadingBG = nullptr;  // the loading screen's
  Background* background = nullptr;
  const TileSpriteStore* tileSpriteStore = nullptr;
  GameController* gameController = nullptr;  // its level timer is held while the panel is open
  SettingsDelegate* callback = nullptr;
  SettingsLinks* links = nullptr;  // null: the settings reach no page
  // A web page asked for could not be opened: the player is told.
  std::function<void()> linkFailed;
  const PageTexts* texts = nullptr;  // the share message and its title; null: the built-in English ones

  std::string currentBGAudio = "menu_background";
  static constexpr const char* kWhiteTile = "white";
  // The child of a swatch (tile style, face set, background) switched on while it is the chosen one.
  static constexpr const char* kChosenMark = "Chosen";
  static constexpr const char* kSpriteSets[6] = {"mahjong", "fruits", "viking", "animals", "mexico", "christmas"};
  static constexpr const char* kDefaultBackground = "Background_20";

  // The stored choices applied (each one's pulse), then the switches initialised. A second controller does
  // nothing.
  void Start();
  // The switches from the preferences, "Launch" marking the first run (every switch on).
  void InitialiseSwitches(int launch);

  void EnableSettings();
  void CloseAction();
  void TileSelect(const std::string& tileColor);
  void BGSelect(const std::string& bgColor);
  void SpriteSelect(const std::string& sprite);
  void OnClickAction(bool toggle, const std::string& name) override;
  void ChangeLanguageAction();
  void HowToPlayAction();
  void PrivacyPolicy();
  void TermsOfUse();
  void ContactUsButttonAction();
  void RateUsAction();
  void ShareButtonAction();

  // The panel was hidden, however (its close button, the back key): the settings are closed.
  void PanelHidden();

  // The pulse of each group now playing: the index in its list, -1 when none (tile style: 0 yellow, 1 white).
  int PulsingTileStyle() const;
  int PulsingBackground() const;
  int PulsingSprite() const;

 private:
  void PlayButton() const;
  bool GamePageActive() const;
  void Pulse(Image* target, Sequence& pulse, bool paused);
  static int Playing(const std::vector<Sequence>& pulses);
  // Shows the chosen mark on `chosen` and hides it on the other swatches of its group.
  static void MarkChosen(const std::vector<Image*>& group, const Image* chosen);
  void OpenPage(const std::string& url) const;

  Services services_;
  int launchAtStart_ = 0;
  bool started_ = false;
  std::vector<Sequence> tileTweens_;  // tweenyelllow, tweenwhite
  std::vector<Sequence> bgsTween;
  std::vector<Sequence> tweens;
};

}  // namespace tw
