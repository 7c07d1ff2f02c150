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

// What the panel needs of the layers above it. The shell implements it (shell/ShellLinks.h); every operation
// is pure, so a wiring that forgets one does not build.
class LanguagePanelLinks {
 public:
  virtual bool GamePageShown() const = 0;                 // the game page is under the panel
  virtual void StopOneShots() = 0;                        // the effect that is playing
  virtual void StopSound(const std::string& name) = 0;    // a background music by name
  virtual void PlayMusic(const std::string& name) = 0;    // by name, volume 1, pitch 1, looping
  virtual void HoldTimer() = 0;                           // the game page's level timer
  virtual void ReleaseTimer() = 0;

 protected:
  ~LanguagePanelLinks() = default;
};

class LanguagePanel : public Panel {
 public:
  // Registers its own applier with the manager (removed again when the panel goes). images may be null.
  LanguagePanel(LanguageManager& manager, Images* images, LanguagePanelLinks& links,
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

 protected:
  void Shown() override;
  void Hidden() override;

 private:
  Label* CaptionOf(const std::string& lang) const;

  LanguageManager& manager_;
  LanguagePanelLinks& links_;
  std::weak_ptr<int> managerLife_;
  int applierId_ = 0;
  bool timerHeld_ = false;  // this opening paused the game page's timer
};

}  // namespace tw
