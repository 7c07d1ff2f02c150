#include "shell/PageWiring.h"

#include <nlohmann/json.hpp>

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
  if (context.automation) context.automation->AddDumpSection("analytics", [&firebase] { return firebase.TakeRecent(); });

  // The tutorial: its board takes taps after the canvas; the board background is the one picture behind
  // everything.
  shell.howToPlay->ListenTo(context.world);

  if (context.automation) {
    Camera* camera = &context.camera;
    context.automation->AddDumpSection("tutorial", [&shell, camera, &canvas, &context, images = s.images] {
      HowToPlayController& t = *shell.howToPlay;
      nlohmann::json tiles = nlohmann::json::array();
      for (size_t i = 0; i < t.tiles.size(); ++i) {
        const Tile& tile = *t.tiles[i];
        const Vec2 at = canvas.Space().ToCanvas(camera->WorldToScreen(tile.WorldPosition()));
        tiles.push_back({{"index", i}, {"shown", tile.ActiveSelf()}, {"free", !tile.isHit}, {"playable", tile.LetPlay},
                         {"hinted", tile.isHint}, {"selected", tile.isSelected}, {"x", at.x}, {"y", at.y},
                         {"face", images && tile.hasSprite ? images->Name(tile.tileImage.sprite) : ""}});
      }
      int guide = -1;
      for (size_t i = 0; i < t.guidanceTexts.size(); ++i)
        if (t.guidanceTexts[i]->ActiveSelf()) guide = static_cast<int>(i);
      const auto* picture = context.world.Root().FindAs<Image>("BackgroundCanvas/Background");
      return nlohmann::json{{"shown", t.ActiveInHierarchy()}, {"freePlay", t.isSettingsScreen},
                            {"background", picture && images && picture->image ? images->Name(picture->image) : ""},
                            {"tilesLeft", t.TotalTiles}, {"guide", guide}, {"tiles", tiles}};
    });
  }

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
  if (context.automation) {
    context.automation->AddDumpSection("rating", [&rating, &toast, urls = s.urls] {
      nlohmann::json shared = nlohmann::json::array();
      nlohmann::json opened = nlohmann::json::array();
      if (const auto* recorded = dynamic_cast<const RecordingUrlOpener*>(urls)) opened = recorded->opened;
      for (const ShareRequest& r : toast.shared) shared.push_back({{"text", r.text}, {"title", r.title}});
      return nlohmann::json{{"open", rating.IsShown()},
                            {"stars", rating.ChosenStars()},
                            {"form", rating.feedBack_Panel->ActiveInHierarchy()},
                            {"thanks", rating.feedback_Return_Panel->ActiveInHierarchy()},
                            {"feedbackFile", rating.Feedback().Path()},
                            {"feedbackText", rating.feedback->text},
                            {"error", rating.feedbackError->text},
                            {"toast", toast.ActiveSelf() && toast.alpha > 0 ? toast.label->text : ""},
                            {"opened", opened},
                            {"shared", shared}};
    });
  }
}

}  // namespace tw
