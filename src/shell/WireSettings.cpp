#include "shell/PageWiring.h"

#include "board/GameController.h"
#include "language/LanguageManager.h"
#include "look/PageStyle.h"
#include "platform/Images.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "shell/Background.h"
#include "shell/GameBackground.h"
#include "shell/GameContext.h"
#include "shell/GamePageHud.h"
#include "shell/GamePageNavController.h"
#include "shell/GameSetup.h"
#include "shell/LoadingScreen.h"
#include "shell/PauseController.h"
#include "shell/SettingsController.h"
#include "shell/ShellDumps.h"
#include "shell/ShellLinks.h"
#include "shell/SettingsPanel.h"

namespace tw {

void WireSettings(PageWiring& w) {
  GameShell& shell = w.shell;
  GameContext& context = w.context;
  const Services& s = w.context.services;
  Canvas& canvas = w.context.canvas;
  AudioProvider* audio = w.audio;
  GamePageHud& hud = w.hud;
  // The settings controller exists since StartGame (the audio and the board read its switches); here it gets
  // its panel, the background surfaces, the game page as its delegate and the pages it leads to. The menu's
  // settings button and the pause panel's gear open it through the navigation.
  if (auto* settings = context.world.Root().FindAs<SettingsController>("SettingsController")) {
    settings->audio = audio;
    auto& settingsPanel = canvas.AddChild<SettingsPanel>(*settings, shell.texts, s.images);
    shell.nav->settingsPanel = &settingsPanel;
    auto gamePageShown = [&shell] { return shell.nav->GetActivePage() == "GamePage"; };
    settings->gameBG = context.world.Root().FindAs<Image>("BackgroundCanvas/Background");
    settings->background = context.world.Root().FindAs<Background>("BackgroundCanvas/BackgroundAnimator");
    settings->loadingBG = hud.loadingPanel ? hud.loadingPanel->LoadingBG : nullptr;
    settings->tileSpriteStore = &shell.gamePage->tileSpriteStore;
    settings->gameController = shell.gamePage->gameController;
    settings->callback = &shell.AddChild<GameControllerSettings>(*shell.gamePage->gameController, gamePageShown);
    settings->links = &w.links.settings;
    settings->texts = &shell.texts;
    shell.nav->hooks.settingsOpened = [settings] { settings->EnableSettings(); };
    shell.gamePage->flow->settings = settings;
    if (Image* pauseBox = hud.pauseController->panelObject->FindAs<Image>("Box")) {
      const ImageId gear = s.images ? s.images->Load("UI/btn_settings") : 0;
      Button& b = pauseBox->AddChild<Button>("Settings", gear, gear ? Color::White() : Color{0.3f, 0.3f, 0.35f, 1});
      b.Place({0, 0}, {60, 70}, {page_style::kSmallRoundSize, page_style::kSmallRoundSize});  // inside the card, left of the title; the corner holds the close X
      b.preserveAspect = true;
      if (!gear) b.cornerRadius = 60;
      b.playClickSound = false;  // the navigation plays it
      b.onClick = [&shell] { shell.nav->EnableSettings(); };
    }
    if (shell.language) shell.language->AddApplier([&settingsPanel, &shell] { settingsPanel.ApplyTexts(shell.texts); });
    if (context.automation) AddSettingsDump(*context.automation, *settings, s.prefs);
    settings->Start();
  }
}

}  // namespace tw
