#include "shell/PageWiring.h"

#include "board/GameController.h"
#include "language/LanguageManager.h"
#include "platform/Camera.h"
#include "platform/Images.h"
#include "platform/UrlOpener.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "services/KestraCloud.h"
#include "services/KestraFirebase.h"
#include "shell/AudioProvider.h"
#include "shell/Background.h"
#include "shell/GameContext.h"
#include "shell/GamePageNavController.h"
#include "shell/GameSetup.h"
#include "shell/RattingPanelController.h"
#include "shell/ShareDialog.h"
#include "shell/ShareToast.h"
#include "shell/ShellDumps.h"
#include "tutorial/HowToPlayController.h"

namespace tw {

void WireFirstGame(PageWiring& w) {
  GameShell& shell = w.shell;
  GameContext& context = w.context;
  const Services& s = w.context.services;
  Canvas& canvas = w.context.canvas;
  // Analytics: every event of the game goes through the game page's seam to the local service; the cloud
  // store is the preferences.
  KestraFirebase& firebase = shell.AddChild<KestraFirebase>(s);
  firebase.Start();
  shell.AddChild<KestraCloud>(s.prefs);
  shell.gamePage->flow->analytics = &firebase;
  if (context.automation) AddAnalyticsDump(*context.automation, firebase);

  // The tutorial: its board takes taps after the canvas; the board background is the one picture behind
  // everything.
  shell.howToPlay->ListenTo(context.world);

  if (context.automation) AddTutorialDump(*context.automation, shell, context);

  // Rating: opened by the game page once, early in a career (and by the settings); five stars open the
  // store page, fewer lead to the feedback form. Before the sponsored break on the canvas, so a break
  // shows over it.
  auto& rating = canvas.AddChild<RattingPanelController>(shell.texts, s);
  shell.nav->rattingPanel = &rating;
  // Sharing: the text goes to the clipboard, with the "Copied" toast.
  auto& toast = canvas.AddChild<ShareToast>(shell.texts.copiedText);
  toast.Place({0.5f, 1}, {0, -420}, {420, 110});
  toast.SetActive(false);
  toast.window = context.window;
  if (shell.language)
    shell.language->AddApplier([&rating, &toast, &shell] {
      rating.ApplyTexts();
      toast.copiedText = shell.texts.copiedText;
    });
  if (context.automation) AddRatingDump(*context.automation, rating, toast, s.urls);
}

}  // namespace tw
