/*
 * Brings the game up in stages and then answers the back key, level requests and window changes.
 * StartGame creates the settings, the audio and the splash, and hands the splash three load steps:
 * background, game page, and BuildPages for everything around it. When they are done, Loaded
 * removes the splash, sets started_ and shows the first page. The steps share the shell's own copy
 * of the context, and BuildPages relies on the gamePage that the step before it stored.
 */
#include "shell/GameShell.h"

#include <stdexcept>

#include "board/GameController.h"
#include "board/rules/SolutionText.h"
#include "language/LanguageManager.h"
#include "language/LanguagePanel.h"
#include "platform/DeviceLanguage.h"
#include "platform/Log.h"
#include "platform/UrlOpener.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "progress/CategoriesCoinsUnlock.h"
#include "progress/CategoriesController.h"
#include "progress/CoinLabel.h"
#include "progress/DataController.h"
#include "progress/LevelsControlller.h"
#include "progress/StoreController.h"
#include "progress/StorePanel.h"
#include "shell/ApplicationController.h"
#include "shell/AudioProvider.h"
#include "shell/Background.h"
#include "shell/GameBackground.h"
#include "shell/GameContext.h"
#include "shell/GamePageHud.h"
#include "shell/GamePageFlow.h"
#include "shell/GamePageNavController.h"
#include "shell/GamePageStillness.h"
#include "shell/GameSetup.h"
#include "shell/MenuController.h"
#include "shell/NoticeToast.h"
#include "shell/RattingPanelController.h"
#include "shell/PageWiring.h"
#include "shell/PauseController.h"
#include "shell/SettingsController.h"
#include "shell/ShellDumps.h"
#include "shell/ShellLinks.h"
#include "shell/SplashController.h"
#include "tutorial/HowToPlayController.h"

namespace tw {

GameShell::GameShell(std::string name) : SceneObject(std::move(name)) {}

GameShell::~GameShell() {
  // The window was given a plain pointer to this shell in BuildPages, so it must be told to stop
  // watching before the shell goes.
  if (window_) window_->Watch(nullptr);
  // The canvas may be destroyed before the shell, which leaves the canvas pointer non-null but
  // dangling. The expired life token tells that case apart and is therefore tested before the
  // pointer is used. backShortcut_ is still 0 when BuildPages never ran.
  if (canvas && !canvasLife_.expired() && backShortcut_) canvas->RemoveShortcut(backShortcut_);
}

bool GameShell::Back() {
  // While the splash is up, pages may already exist, but the key does nothing until Loaded has set
  // started_.
  if (!started_ || !nav) return false;
  if (canvas) {
    // Panels come before pages: with a panel open, one press closes just that panel and the page
    // below stays.
    if (Panel* top = canvas->TopmostPanel()) {
      if (auto* pause = dynamic_cast<PauseController*>(top)) pause->CloseAction();
      else top->Hide();
      return true;
    }
  }
  const std::string page = nav->GetActivePage();
  if (page.empty() || page == "MenuPage") return false;
  if (page == "GamePage") {
    // As the page's pause button does.
    if (gamePage) gamePage->gameController->PauseButtonAction();
    return true;
  }
  // How-to-play stands right after the game board in nav->pages, so BackAction would go from index
  // 4 to index 3 and open the board. Going by name leads to the menu instead.
  if (page == "HowtoPlayPage") {
    nav->GoToPageAction("MenuPage");
    return true;
  }
  nav->BackAction();
  return true;
}

void GameShell::WindowHiddenChanged(bool hidden) {
  if (!gamePage) return;
  GameController& gc = *gamePage->gameController;
  if (hidden) gc.SaveDataAction();
  // The hold has a key of its own, so coming back to the window releases just this one; a timer
  // held under another key, by an open panel for instance, stays held.
  if (hidden) gc.timerHolds.Hold("Window");
  else gc.timerHolds.Release("Window");
}

bool GameShell::PlayLevel(const std::string& category, int number, std::string& problem) {
  if (!IsSafeCategoryName(category) || number <= 0 || !gamePage || !nav) {
    problem = "a category needs a plain name and the level a number from 1";
  } else {
    // Both branches assign problem, so text left in it by the caller cannot fail the call. An
    // empty answer means the level exists.
    problem = gamePage->dataController->UnknownLevel(category, number);
  }
  if (!problem.empty()) {
    LogWarning("GameShell", "no such level: " + problem);
    return false;
  }
  // Written only after the checks, so a refused level keeps the old selection, and before the page
  // is shown, because showing it starts the selected level.
  gamePage->dataController->selectedCategoryName = category;
  gamePage->dataController->selectedLevel = number;
  // Showing the game page starts its level; when it is shown already, the level starts again.
  if (nav->GetActivePage() == "GamePage") gamePage->gameController->LoadLevel();
  else nav->GoToPageAction("GamePage");
  return true;
}

// Builds every page and overlay around the finished game page. The order matters: the navigation,
// prices and texts come first because the pages take references to them, and links_ is made before
// the pages that receive its members. The Wire functions follow once the pages are listed in nav,
// and the back key is connected at the very end.
void GameShell::BuildPages(GameContext& context) {
  const Services s = context.services;
  Canvas& canvas = context.canvas;
  DataController& data = *gamePage->dataController;
  AudioProvider* audio = AudioProvider::FindIn(context.world.Root());

  nav = &AddChild<GamePageNavController>(audio);
  nav->gameController = gamePage->gameController;
  prices = &AddChild<CategoriesCoinsUnlock>(s.resources);
  application = &AddChild<ApplicationController>(s.prefs);
  application->game = gamePage->gameController;
  // The texts first: every page reads them as it is built.
  if (s.prefs && s.resources) {
    language = &AddChild<LanguageManager>(texts, *s.prefs, *s.resources, DeviceLanguageName);
    language->RegisterAndLoad();
  }

  menu = &canvas.AddChild<MenuController>(*nav, s);

  links_ = std::make_unique<ShellLinks>(*this, audio, context);
  categories = &canvas.AddChild<CategoriesController>(data, *s.prefs, *prices, texts, s.images, links_->pages);
  levels = &canvas.AddChild<LevelsControlller>(data, *s.prefs, texts, s.images, links_->pages);
  howToPlay = &canvas.AddChild<HowToPlayController>(data, s, &gamePage->tileSpriteStore, &context.camera,
                                                    context.world.Root(), links_->howToPlay);

  Widget* gameWidget = gamePage->hud;
  GameController& gc = *gamePage->gameController;
  // The flow was made in BuildGamePage, before there was a navigation controller, so it receives
  // the pointer here.
  gamePage->flow->nav = nav;
  nav->pausePanel = gamePage->hud->pauseController;
  // A window in the background holds the level timer; the screen stays awake while the board is shown.
  if (WindowHooks* window = context.window) {
    window_ = window;
    window->Watch(this);
    gamePage->hud->window = window;
  }
  // Reads the same holds as the level timer, so whatever stops the clock on the game page also
  // stills the background.
  stillness_ = std::make_unique<GamePageStillness>(*nav, gc.timerHolds);
  if (auto* background = context.world.Root().FindAs<Background>("BackgroundCanvas/BackgroundAnimator"))
    background->stillness = stillness_.get();
  // This order is what NexPageAction and BackAction step through: menu 0, categories 1, levels 2,
  // game board 3, how-to-play 4. Back depends on it too. Every page starts hidden, and Loaded
  // chooses the first one to show.
  for (Widget* page : {static_cast<Widget*>(menu), static_cast<Widget*>(categories), static_cast<Widget*>(levels),
                       gameWidget, static_cast<Widget*>(howToPlay)}) {
    if (!page) continue;
    page->SetActive(false);
    nav->pages.push_back(page);
  }

  PageWiring wiring{*this, context, audio, data, gc, *gamePage->hud, *links_};
  WireSettings(wiring);
  // The store's controller becomes a child of the shell, while its panel is a child of the canvas.
  nav->inStorePanel = &canvas.AddChild<StorePanel>(AddChild<StoreController>(s.prefs, links_->store), s.prefs, s.images);
  WireDaily(wiring);
  if (language) {
    nav->languagePanel = &canvas.AddChild<LanguagePanel>(*language, s.images, links_->language);
  }
  WireLevelFlow(wiring);
  WireFirstGame(wiring);
  WireEconomy(wiring);

  nav->RegisterAndBuildBoard();

  // Over everything: the message that says why a tap did nothing the player could see.
  notice = &canvas.AddChild<NoticeToast>();
  notice->Place({0.5f, 1}, {0, -330}, {920, 170});
  // Captures the shell, not the text, so the message is read when a link fails and follows a
  // change of language.
  auto linkFailed = [this] { notice->Say(texts.linkFailedText); };
  menu->linkFailed = linkFailed;
  if (auto* settings = context.world.Root().FindAs<SettingsController>("SettingsController")) settings->linkFailed = linkFailed;
  if (auto* rating = dynamic_cast<RattingPanelController*>(nav->rattingPanel)) rating->linkFailed = linkFailed;
  gamePage->flow->texts = &texts;
  gamePage->flow->tell = [this](const std::string& text) { notice->Say(text); };
  if (context.automation) AddNoticeAutomation(*context.automation, *notice, s.urls);

  // Every page writes its labels again whenever the texts are applied (a language change, a new balance);
  // the list pages rebuild while shown.
  auto applyTexts = [this] {
    menu->ApplyTexts(texts);
    gamePage->hud->pauseController->ApplyTexts(texts);
    howToPlay->ApplyTexts(texts);
    if (categories->ActiveInHierarchy()) categories->IntializingCategory();
    if (levels->ActiveInHierarchy()) levels->IntializingLevel();
  };
  applyTexts();
  if (language) language->AddApplier(applyTexts);

  // The parameter hides the member of the same name, hence this->. The pointer, its life token and
  // the shortcut are stored together because the destructor needs all three to remove the
  // shortcut.
  this->canvas = &canvas;
  canvasLife_ = canvas.LifeToken();
  backShortcut_ = canvas.AddShortcut(Key::Escape, false, [this] { Back(); });
}

void GameShell::Loaded(GameContext& context) {
  if (splash) {
    // The splash has its own canvas, over everything.
    if (SceneObject* splashCanvas = splash->Parent()) splashCanvas->Destroy();
    splash = nullptr;
  }
  started_ = true;
  // A level that cannot be played (already logged) leaves the player on the menu.
  std::string problem;
  // Without a category PlayLevel is not called at all; when it succeeds, the game page is already
  // showing and the menu must not replace it.
  if (!context.levelCategory.empty() && PlayLevel(context.levelCategory, context.levelNumber, problem)) return;
  nav->GoToPageAction("MenuPage");
}

void StartGame(GameContext& context) {
  GameShell& shell = context.world.Root().AddChild<GameShell>();
  // ---- settings ----
  // First of all: the audio, the board and the tutorial copy the services as they are built, and the
  // switches they read are this controller's.
  {
    SettingsController& settings = context.world.Root().AddChild<SettingsController>(context.services);
    // Stored in the caller's context before it is copied below, so the load steps see the settings
    // too; the world keeps separate services and needs its own pointer.
    context.services.settings = &settings;
    context.world.GetServices().settings = &settings;
  }
  // ---- end of settings ----
  if (!AudioProvider::FindIn(context.world.Root())) {
    AudioProvider& audio = context.world.Root().AddChild<AudioProvider>(context.services);
    audio.PlayButtonClicksOn(context.canvas);
  }
  Canvas& splashCanvas = context.world.Root().AddChild<Canvas>("SplashCanvas");
  splashCanvas.sortingOrder = 100;
  shell.splash = &splashCanvas.AddChild<SplashController>(context.services, shell.texts.gameTitleText);
  // The steps run after this call returns, so they work on the shell's own copy of the context.
  shell.context_ = std::make_unique<GameContext>(context);
  GameContext* ctx = shell.context_.get();
  // The steps hold the shell by reference and the context by plain pointer; both stay valid as
  // long as the shell lives, as it owns the copy. They must keep this order, since BuildPages
  // needs the page from the second step.
  shell.splash->loadSteps = {
      [ctx] { AddGameBackground(*ctx); },
      [ctx, &shell] {
        shell.gamePage = &BuildGamePage(*ctx);
        AddBoardAutomation(*ctx, *shell.gamePage);
      },
      [ctx, &shell] {
        if (shell.gamePage) shell.BuildPages(*ctx);
      },
  };
  // Set before Begin, so the callback is in place however soon the loading ends.
  shell.splash->loaded = [ctx, &shell] { shell.Loaded(*ctx); };
  shell.splash->Begin();

  if (context.automation) AddPageAutomation(*context.automation, shell);
}

}  // namespace tw
