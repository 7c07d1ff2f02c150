#pragma once
// The settings panel: the six switches, the tile style, the face sets and the backgrounds to choose from,
// the how-to-play, language, rating and sharing entries, and the privacy, terms and contact links. Every
// button goes to the settings controller; hiding the panel (its close button or the back key) closes the
// settings.
#include <vector>

#include "platform/ui/Panel.h"

namespace tw {

class Button;
class Images;
class Label;
class SettingsController;
struct PageTexts;

class SettingsPanel : public Panel {
 public:
  // Fills the controller's panel parts (switches, tile-style, face-set and background buttons). images may be
  // null.
  SettingsPanel(SettingsController& controller, const PageTexts& texts, Images* images,
                std::string name = "SettingsPanel");

  Label* title = nullptr;
  Label* colorTitle = nullptr;
  Label* spritesTitle = nullptr;
  Label* bgTitle = nullptr;
  Button* howToPlayButton = nullptr;
  Button* languageButton = nullptr;
  Button* rateButton = nullptr;
  Button* shareButton = nullptr;
  Button* privacyButton = nullptr;
  Button* termsButton = nullptr;
  Button* contactButton = nullptr;
  Button* closeButton = nullptr;

  void ApplyTexts(const PageTexts& texts);

 protected:
  void Hidden() override;

 private:
  SettingsController& controller_;
};

}  // namespace tw
