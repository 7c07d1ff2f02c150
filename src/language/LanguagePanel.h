#pragma once
// The language panel: eight buttons, each showing its language by that language's own name, the applied
// one marked. Choosing a language applies it at once and leaves the panel open; the close button closes it.
// While open it silences the background music and holds the level timer of a game page under it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Panel.h"

namespace tw {

class Button;
class Images;
class Label;
class LanguageManager;

// What the panel needs of the layers above it, as plain callbacks; an empty one does nothing.
struct LanguagePanelLinks {
  std::function<bool()> gamePageShown;                    // the game page is under the panel
  std::function<void()> stopEffectSound;                  // the effect that is playing
  std::function<void(const std::string&)> stopMusic;      // a background music by name
  std::function<void(const std::string&)> playMusic;      // by name, volume 1, pitch 1, looping
  std::function<void()> pauseTimer;                       // the game page's level timer
  std::function<void()> resumeTimer;
};

class LanguagePanel : public Panel {
 public:
  // Registers its own applier with the manager (removed again when the panel goes). images may be null.
  LanguagePanel(LanguageManager& manager, Images* images, LanguagePanelLinks links = {},
                std::string name = "LanguagePanel");
  ~LanguagePanel() override;

  Widget* panelFather = nullptr;  // the holder shown and hidden: the panel itself
  Widget* panel = nullptr;        // the box that grows in (the base's panelObject)
  Label* langPanelTitle = nullptr;
  // The eight buttons' backgrounds, each named like its language, in the order laid out.
  std::vector<Image*> buttonImages;
  Label* englishButton = nullptr;
  Label* spanishButton = nullptr;
  Label* dutchButton = nullptr;
  Label* frenchButton = nullptr;
  Label* germanButton = nullptr;
  Label* italianButton = nullptr;
  Label* polishButton = nullptr;
  Label* portugueseButton = nullptr;
  Button* closeButton = nullptr;
  ImageId selectButtonImage = 0;    // the applied language's background
  ImageId diSelectButtonImage = 0;  // every other one
  std::string currentBGAudio;       // the music stopped on opening and started again on closing

  // Shows the panel; what opening does runs when it is shown. The argument is not used.
  void OpenPanelAction(const std::string& audio = "");
  void ClosePanelAction();
  void LanguageSelect(const std::string& lang);
  // Marks the button of the applied language.
  void SetSelectedButtonAction();
  // Writes the title and the button captions from the store, then marks the applied language.
  void ApplyTexts();
  // What it was wired with (the check that the game leaves none of it empty reads it).
  const LanguagePanelLinks& Links() const { return links_; }

 protected:
  void Shown() override;
  void Hidden() override;

 private:
  Label* CaptionOf(const std::string& lang) const;

  LanguageManager& manager_;
  LanguagePanelLinks links_;
  std::weak_ptr<int> managerLife_;
  int applierId_ = 0;
  bool timerHeld_ = false;  // this opening paused the game page's timer
};

}  // namespace tw
