#include "shell/GameShell.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "board/GameController.h"
#include "board/rules/SolutionText.h"
#include "daily/CalendarController.h"
#include "daily/DailyChallengesController.h"
#include "daily/DailyDump.h"
#include "daily/DailyGameBadge.h"
#include "daily/DailyRewardController.h"
#include "daily/RewardTimer.h"
#include "language/LanguageManager.h"
#include "language/LanguagePanel.h"
#include "platform/Camera.h"
#include "platform/DeviceLanguage.h"
#include "platform/Images.h"
#include "platform/Log.h"
#include "platform/base/JsonLimits.h"
#include "platform/UrlOpener.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextInput.h"
#include "progress/CategoriesCoinsUnlock.h"
#include "progress/CategoriesController.h"
#include "progress/DataController.h"
#include "progress/GameComletedPanelController.h"
#include "progress/LevelsControlller.h"
#include "progress/RewardController.h"
#include "progress/BoosterPanel.h"
#include "progress/CoinLabel.h"
#include "progress/DeadEndPanels.h"
#include "progress/StoreController.h"
#include "progress/StorePanel.h"
#include "services/AdMobManager.h"
#include "services/AdSettings.h"
#include "services/AdsDump.h"
#include "services/EventManager.h"
#include "services/KestraCloud.h"
#include "services/KestraFirebase.h"
#include "services/MorvAdsManager.h"
#include "services/RewardedAdService.h"
#include "services/SponsoredBreakCards.h"
#include "services/SponsoredBreakPanel.h"
#include "services/SponsoredBreakProvider.h"
#include "shell/ApplicationController.h"
#include "shell/AudioProvider.h"
#include "shell/GameBackground.h"
#include "shell/GameContext.h"
#include "shell/GamePageNavController.h"
#include "shell/GamePageHud.h"
#include "shell/GameSetup.h"
#include "shell/MenuController.h"
#include "shell/OverlayPlaceholder.h"
#include "shell/PauseController.h"
#include "shell/RattingPanelController.h"
#include "shell/ShareToast.h"
#include "shell/Background.h"
#include "shell/SettingsController.h"
#include "shell/SettingsDump.h"
#include "shell/SettingsPanel.h"
#include "shell/LoadingScreen.h"
#include "shell/ShareDialog.h"
#include "platform/ui/Button.h"
#include "shell/SplashController.h"
#include "tutorial/HowToPlayController.h"

namespace tw {
namespace {

// The splash takes 4.5 s and the loading a few frames: a minute of frames is far more than it ever needs.
constexpr int kStartFramesCap = 60 * 60;

}  // namespace

GameShell::~GameShell() {
  if (canvas && !canvasLife_.expired() && backShortcut_) canvas->RemoveShortcut(backShortcut_);
}

bool GameShell::Back() {
  if (!started_ || !nav) return false;
  if (canvas) {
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
  if (page == "HowtoPlayPage") {
    nav->GoToPageAction("MenuPage");
    return true;
  }
  nav->BackAction();
  return true;
}

bool GameShell::PlayLevel(const std::string& category, int number) {
  if (!IsSafeCategoryName(category) || number <= 0 || !gamePage || !nav) {
    LogLine("GameShell", "no such level: a category needs a plain name and the level a number from 1");
    return false;
  }
  gamePage->dataController->selectedCategoryName = category;
  gamePage->dataController->selectedLevel = number;
  // Showing the game page starts its level; when it is shown already, the level starts again.
  if (nav->GetActivePage() == "GamePage") gamePage->gameController->LoadLevel();
  else nav->GoToPageAction("GamePage");
  return true;
}

void GameShell::BuildPages(GameContext& context) {
  const Services s = context.services;
  Canvas& canvas = context.canvas;
  DataController& data = *gamePage->dataController;
  AudioProvider* audio = AudioProvider::FindIn(context.world.Root());

  nav = &AddChild<GamePageNavController>(audio);
  nav->gameController = gamePage->gameController;
  prices = &AddChild<CategoriesCoinsUnlock>(s.resources);
  application = &AddChild<ApplicationController>(s.prefs);
  // The texts first: every page reads them as it is built.
  if (s.prefs && s.resources) {
    language = &AddChild<LanguageManager>(texts, *s.prefs, *s.resources, DeviceLanguageName);
    language->RegisterAndLoad();
  }

  menu = &canvas.AddChild<MenuController>(*nav, s);

  PageLinks links;
  links.nextPage = [this] { nav->NexPageAction(); };
  links.back = [this] { nav->BackAction(); };
  links.openStore = [this] { nav->EnableStorePanel(); };
  links.applyTexts = [this] {
    if (language) language->LoadLanguage();
  };
  links.refreshCoins = links.applyTexts;
  links.playMenuMusic = [audio] {
    if (audio && !audio->isPlaying) audio->PlayEffectMusic("menu_background", 1, 1, true);
  };
  categories = &canvas.AddChild<CategoriesController>(data, *s.prefs, *prices, texts, s.images, links);
  levels = &canvas.AddChild<LevelsControlller>(data, *s.prefs, texts, s.images, links);
  howToPlay = &canvas.AddChild<HowToPlayController>(data, s, &gamePage->tileSpriteStore, &context.camera,
                                                    context.world.Root());

  Widget* gameWidget = gamePage->hud;
  GameController& gc = *gamePage->gameController;
  gc.seams.goToPage = [this](const std::string& name) { nav->GoToPageAction(name); };
  gc.seams.openDaily = [this] { nav->EnableDaily(); };
  nav->pausePanel = gamePage->hud->pauseController;
  // A window in the background holds the level timer; the screen stays awake while the board is shown.
  if (WindowHooks* window = context.window) {
    window->hiddenChanged = [&gc](bool hidden) {
      if (hidden) gc.timerHolds.Hold("Window");
      else gc.timerHolds.Release("Window");
    };
    gamePage->hud->keepScreenAwake = [window](bool awake) {
      if (window->keepScreenAwake) window->keepScreenAwake(awake);
    };
  }
  for (Widget* page : {static_cast<Widget*>(menu), static_cast<Widget*>(categories), static_cast<Widget*>(levels),
                       gameWidget, static_cast<Widget*>(howToPlay)}) {
    if (!page) continue;
    page->SetActive(false);
    nav->pages.push_back(page);
  }

  // ---- settings ----
  // The settings controller exists since StartGame (the audio and the board read its switches); here it gets
  // its panel, the background surfaces, the game page as its delegate and the pages it leads to. The menu's
  // settings button and the pause panel's gear open it through the navigation.
  if (auto* settings = context.world.Root().FindAs<SettingsController>("SettingsController")) {
    settings->audio = audio;
    auto& settingsPanel = canvas.AddChild<SettingsPanel>(*settings, texts, s.images);
    nav->settingsPanel = &settingsPanel;
    auto gamePageShown = [this] { return nav->GetActivePage() == "GamePage"; };
    settings->gameBG = context.world.Root().FindAs<Image>("BackgroundCanvas/Background");
    settings->background = context.world.Root().FindAs<Background>("BackgroundCanvas/BackgroundAnimator");
    settings->loadingBG = gamePage->hud->loadingPanel ? gamePage->hud->loadingPanel->LoadingBG : nullptr;
    settings->tileSpriteStore = &gamePage->tileSpriteStore;
    settings->gameController = gamePage->gameController;
    settings->callback = &AddChild<GameControllerSettings>(*gamePage->gameController, gamePageShown);
    settings->links.gamePageShown = gamePageShown;
    settings->links.goToPage = [this](const std::string& page) { nav->GoToPageAction(page); };
    settings->links.openLanguage = [this] { nav->EnableLanguage(); };
    settings->links.openRating = [this] { nav->EnableRatiingPanel(); };
    settings->links.share = [this] { ShareDialog::ShareText(texts.shareMessageText, true, texts.shareTitleText); };
    nav->hooks.settingsOpened = [settings] { settings->EnableSettings(); };
    gamePage->gameController->seams.selectBackground = [settings](const std::string& bg) { settings->BGSelect(bg); };
    if (Image* pauseBox = gamePage->hud->pauseController->panelObject->FindAs<Image>("Box")) {
      const ImageId gear = s.images ? s.images->Load("UI/btn_settings") : 0;
      Button& b = pauseBox->AddChild<Button>("Settings", gear, gear ? Color::White() : Color{0.3f, 0.3f, 0.35f, 1});
      b.Place({0, 0}, {-20, -20}, {120, 120});  // the corner opposite the usual close button
      b.preserveAspect = true;
      if (!gear) b.cornerRadius = 60;
      b.playClickSound = false;  // the navigation plays it
      b.onClick = [this] { nav->EnableSettings(); };
    }
    if (language) language->AddApplier([&settingsPanel, this] { settingsPanel.ApplyTexts(texts); });
    if (context.addDumpSection)
      context.addDumpSection("settings", [settings, prefs = s.prefs] { return DumpSettings(*settings, prefs); });
    settings->Start();
  }
  // ---- end of settings ----
  nav->inStorePanel = &canvas.AddChild<StorePanel>(AddChild<StoreController>(s.prefs), s.prefs, s.images);

  // ---- daily ----
  // The daily challenge panel with its calendar, the seven-day reward track with its message, and the
  // menu's gift box. The game page plays the day's level while the challenge's flag is set; the reward
  // panel's checker opens the next day while the panel is open. Both panels come before the sponsored break
  // on the canvas, so a break shows over them; the ads service is asked for once it exists.
  GameController& dailyGame = *gamePage->gameController;
  DailyLinks dailyLinks;
  dailyLinks.playEffect = [audio](const std::string& name) {
    if (audio) audio->PlayEffectSound(name, 1, 1, false);
  };
  dailyLinks.analytics = [&dailyGame](const std::string& event) {
    if (dailyGame.seams.analytics) dailyGame.seams.analytics(event, "", 0);
  };
  dailyLinks.goToPage = [this](const std::string& page) { nav->GoToPageAction(page); };
  dailyLinks.openRewardPanel = [this] { nav->EnableReward(); };
  dailyLinks.applyTexts = [this] {
    if (language) language->LoadLanguage();
  };
  dailyLinks.rewardedAds = [this]() -> RewardedAds* { return FindAs<RewardedAdService>("RewardedAds"); };
  auto& challenges = AddChild<DailyChallengesController>(canvas, s, texts, dailyLinks);
  auto& rewards = AddChild<DailyRewardController>(canvas, s, texts, dailyLinks);
  nav->dailyChallengePanel = challenges.panel;
  nav->dailyRewardPanel = rewards.panel;
  nav->hooks.dailyOpened = [&challenges] { challenges.calendarController->ResetLanguage(); };
  nav->hooks.rewardOpened = [&rewards] { rewards.Refresh(); };
  if (menu->dailyButton) {
    // The "new" marker on the menu's daily button: today's challenge is still open.
    Image& marker = menu->dailyButton->AddChild<Image>("New", 0, Color{0.95f, 0.25f, 0.3f, 1});
    marker.Place({1, 0}, {-10, 14}, {56, 56});
    marker.cornerRadius = 28;
    marker.raycastTarget = false;
    challenges.newObject = &marker;
    challenges.calendarController->CheckNewChallengeAction();
  }
  static const VirtualClock noGameClock;  // only a bare test world comes without the game's clock
  RewardTimer& giftBox = menu->AddChild<RewardTimer>(texts, s.clock ? *s.clock : static_cast<const Clock&>(noGameClock), s.images);
  giftBox.Place({0, 0}, {40, 200}, {500, 130});  // under the coin counter
  giftBox.dailyRewardController = &rewards;
  giftBox.playClickSound = false;  // the navigation plays it
  giftBox.onClick = [&rewards] { rewards.EnableRewardPanel(); };
  // The game page names the day while it plays a daily challenge.
  DailyGameBadge& badge = gamePage->hud->AddChild<DailyGameBadge>(challenges, texts);
  badge.Place({0, 0}, {30, 258}, {320, 110});  // it follows the page's layout itself
  dailyGame.seams.dailyChallengeLevel = [&challenges](int& level, std::string& category) {
    if (!challenges.isFromDailyChallenge) return false;
    level = challenges.levelIndex;
    category = challenges.categoryName;
    return true;
  };
  dailyGame.seams.challengeDate = [&challenges](int& day, int& month, int& year) {
    if (!challenges.isFromDailyChallenge || challenges.selectedDate == 0) return false;
    day = challenges.selectedDate;
    month = challenges.selectedMonth;
    year = challenges.selectedYear;
    return true;
  };
  dailyGame.seams.leaveDailyChallenge = [&challenges] { challenges.isFromDailyChallenge = false; };
  dailyGame.seams.resetCalendar = [&challenges] { challenges.calendarController->ResetCalender(); };
  dailyGame.seams.checkNewChallenge = [&challenges] { challenges.calendarController->CheckNewChallengeAction(); };
  dailyGame.seams.resumeDailyChallenge = [&challenges](const SavedLevel& saved) {
    challenges.Resume(saved.levelIndex, saved.categoryName, saved.dailyDate);
  };
  if (language)
    language->AddApplier([&challenges, &rewards] {
      challenges.ApplyTexts();
      rewards.ApplyTexts();
    });
  if (context.addDumpSection)
    context.addDumpSection("daily", [&challenges, &rewards, &giftBox] { return DumpDaily(&challenges, &rewards, &giftBox); });
  rewards.Begin();
  // ---- end of daily ----

  if (language) {
    LanguagePanelLinks panelLinks;
    panelLinks.gamePageShown = [this] { return nav->GetActivePage() == "GamePage"; };
    panelLinks.stopEffectSound = [audio] {
      if (audio) audio->StopCurrentOneShotEffect();
    };
    panelLinks.stopMusic = [audio](const std::string& name) {
      if (audio) audio->StopEffect(name);
    };
    panelLinks.playMusic = [audio](const std::string& name) {
      if (audio) audio->PlayEffectMusic(name, 1, 1, true);
    };
    panelLinks.pauseTimer = [&gc] { gc.timerHolds.Hold("LanguagePanel"); };
    panelLinks.resumeTimer = [&gc] { gc.timerHolds.Release("LanguagePanel"); };
    nav->languagePanel = &canvas.AddChild<LanguagePanel>(*language, s.images, panelLinks);
  }

  // ---- level flow ----
  // The saved game in progress: written when the page is left through the pause panel or when the settings
  // open over it, offered by the menu while the file exists, laid over the level when the page was opened
  // to continue.
  gc.seams.saveCurrentData = [&data](const SavedData& saved) {
    data.SaveCurrentData(saved.removedtilesData, saved.enabledtilesData, saved.totalTime, saved.currentTime,
                         saved.fillamount1, saved.fillamount2, saved.fillamount3, saved.level);
  };
  gc.seams.loadSavedData = [&data](std::string& problem) { return data.LoadSavedData(problem); };
  gc.seams.deleteSavedData = [&data] { data.fileSystem.DeleteFile(); };
  gc.seams.restoreSavedGame = [this, &gc] {
    // Spent by this one level start, whether or not the file fits the level.
    if (!nav->isFromContinue) return;
    nav->isFromContinue = false;
    gc.LoadRecentData();
  };
  gc.seams.pageStartExtras = [&gc] { gc.PageStartExtras(); };
  gc.seams.applyTexts = links.applyTexts;
  nav->hooks.saveGameInProgress = [&gc] { gc.SaveDataAction(); };
  menu->savedGameExists = [&data] { return data.IsThereSavedData() && data.fileSystem.CheckFile(); };
  menu->selectSavedLevel = [&data, &gc] {
    const std::optional<SavedLevel> daily = data.SelectSavedLevel();
    if (daily && gc.seams.resumeDailyChallenge) gc.seams.resumeDailyChallenge(*daily);
  };
  // The level's end: the panels' texts follow the language, and a paid reward rewrites the coin balance.
  GamePageHud& hud = *gamePage->hud;
  hud.levelCompletePanel->applyTexts = links.applyTexts;
  auto levelEndTexts = [this, &hud] {
    hud.gameComletedPanel->ApplyTexts(texts);
    hud.levelCompletePanel->ApplyTexts(texts);
  };
  levelEndTexts();
  if (language) language->AddApplier(levelEndTexts);
  if (context.addDumpSection) {
    context.addDumpSection("savedGame", [this, &data] {
      std::string problem;
      const std::optional<SavedData> saved = data.LoadSavedData(problem);
      nlohmann::json level = nullptr;
      if (saved && saved->level)
        level = {{"category", saved->level->categoryName}, {"number", saved->level->levelIndex},
                 {"isDaily", saved->level->isDaily}, {"dailyDate", saved->level->dailyDate}};
      nlohmann::json answer = {{"exists", data.fileSystem.CheckFile()},
                               {"offered", menu->savedGameExists && menu->savedGameExists()},
                               {"readable", saved.has_value()},
                               {"level", level}};
      if (saved) {
        answer["removed"] = saved->removedtilesData.size();
        answer["board"] = saved->enabledtilesData.size();
      } else if (data.fileSystem.CheckFile()) {
        answer["problem"] = problem;
      }
      return answer;
    });
  }

  // ---- first game, rating, analytics ----
  // Analytics: every event of the game goes through the game page's seam to the local service; the cloud
  // store is the preferences.
  KestraFirebase& firebase = AddChild<KestraFirebase>(s);
  firebase.Start();
  AddChild<KestraCloud>(s.prefs);
  gc.seams.analytics = [&firebase](const std::string& event, const std::string& paramName, int value) {
    firebase.Report(event, paramName, value);
  };
  if (context.addDumpSection) context.addDumpSection("analytics", [&firebase] { return firebase.TakeRecent(); });

  // The tutorial: its board takes taps after the canvas; the board background is the one picture behind
  // everything.
  howToPlay->ListenTo(context.world);
  howToPlay->links.goToPage = [this](const std::string& page) { nav->GoToPageAction(page); };
  howToPlay->links.playEffect = [audio](const std::string& effect) {
    if (audio) audio->PlayEffectSound(effect, 1, 1, false);
  };
  howToPlay->links.setBoardBackground = [&context, images = s.images](const std::string& name) {
    auto* picture = context.world.Root().FindAs<Image>("BackgroundCanvas/Background");
    if (!picture || !images) return;
    if (const ImageId id = images->Load("BGs/" + name)) picture->image = id;
  };

  if (context.addDumpSection) {
    Camera* camera = &context.camera;
    context.addDumpSection("tutorial", [this, camera, &canvas, &context, images = s.images] {
      HowToPlayController& t = *howToPlay;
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
  auto& rating = canvas.AddChild<RattingPanelController>(texts, s);
  nav->rattingPanel = &rating;
  gc.seams.openRatingPanel = [this] { nav->EnableRatiingPanel(); };
  // Sharing: the text goes to the clipboard, with the "Copied" toast.
  auto& toast = canvas.AddChild<ShareToast>(texts.copiedText);
  toast.Place({0.5f, 1}, {0, -420}, {420, 110});
  toast.SetActive(false);
  if (language)
    language->AddApplier([&rating, &toast, this] {
      rating.ApplyTexts();
      toast.copiedText = texts.copiedText;
    });
  if (context.addDumpSection) {
    context.addDumpSection("rating", [&rating, &toast, urls = s.urls] {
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
  // The settings' share button, for the automation until the settings panel has one.
  if (context.addCommand)
    context.addCommand("share", [this](const nlohmann::json&) -> nlohmann::json {
      return {{"shared", ShareDialog::ShareText(texts.shareMessageText, true, texts.shareTitleText)}};
    });
  // ---- end of first game, rating, analytics ----

  // ---- economy ----
  // The event bus, the coin counter, the store and the booster panels' links, and the rewarded
  // advertisements: our own sponsored breaks behind the ad manager. `rewardedAds` is what every panel that
  // pays through an advertisement is handed (RewardedAdRequest(&rewardedAds) gives a plain request).
  AddChild<EventManager>().Init();
  RewardedAdService& rewardedAds = AddChild<RewardedAdService>();
  CoinLabel& coinCounter = canvas.AddChild<CoinLabel>(s.prefs, texts, s.images);
  coinCounter.activePage = [this] { return nav->GetActivePage(); };
  coinCounter.covered = [&canvas, &hud] {
    const Panel* top = canvas.TopmostPanel();
    return top && top != hud.hintPanel && top != hud.shufflePanel;
  };
  coinCounter.onClick = [this] { nav->EnableStorePanel(); };
  coinCounter.playClickSound = false;  // the navigation plays it
  // After a change of the balance: every text again, the coin counter with them.
  auto economyTexts = [this, &coinCounter] {
    if (language) language->LoadLanguage();
    else coinCounter.Refresh();
  };
  auto* storePanel = static_cast<StorePanel*>(nav->inStorePanel);
  storePanel->texts = &texts;
  StoreController& store = storePanel->Controller();
  store.coinLabel = &coinCounter;
  store.gameController = &gc;
  store.ads = &rewardedAds;
  store.links.gamePageShown = [this] { return nav->GetActivePage() == "GamePage"; };
  store.links.analytics = [&gc](const std::string& event) {
    if (gc.seams.analytics) gc.seams.analytics(event, "", 0);
  };
  store.links.playEffect = [audio](const std::string& name) {
    if (audio) audio->PlayEffectSound(name, 1, 1, false);
  };
  store.links.playMusic = [audio](const std::string& name, bool loop) {
    if (audio) audio->PlayEffectMusic(name, 1, 1, loop);
  };
  store.links.stopMusic = [audio](const std::string& name) {
    if (audio) audio->StopEffect(name);
  };
  store.links.stopOneShots = [audio] {
    if (audio) audio->StopCurrentOneShotEffect();
  };
  store.links.applyTexts = economyTexts;
  hud.coinCount = [&store](int from, int to) { store.AnimateStoreCoins(from, to); };
  for (BoosterPanel* booster : {static_cast<BoosterPanel*>(hud.hintPanel), static_cast<BoosterPanel*>(hud.shufflePanel)}) {
    booster->texts = &texts;
    booster->ads = &rewardedAds;
    booster->coinsText = coinCounter.storeButton;
    booster->openStore = [this] { nav->EnableStorePanel(); };
    booster->applyTexts = economyTexts;
  }
  hud.OutOfMovementsPanel->texts = &texts;
  hud.OutOfMovementsPanel->ads = &rewardedAds;
  hud.stillOutOfMovementsPanel->texts = &texts;
  hud.noClearableDealPanel->texts = &texts;
  // The sponsored break: last on the canvas, so over everything; it holds the level timer while it shows.
  SponsoredBreakPanel& breakPanel = canvas.AddChild<SponsoredBreakPanel>(s.images);
  breakPanel.texts = &texts;
  breakPanel.onShown = [&gc] { gc.timerHolds.Hold("SponsoredBreak"); };
  breakPanel.onHidden = [&gc] { gc.timerHolds.Release("SponsoredBreak"); };
  SponsoredBreakProvider& breaks = AddChild<SponsoredBreakProvider>(
      s.prefs, &breakPanel, std::make_unique<SponsoredBreakCards>(texts, s.prefs, &data, prices, s.clock, s.images));
  breaks.availabilityOverride = AdSettings::Parse(context.adsMode);
  AdMobManager& adManager = AddChild<AdMobManager>(breaks, "sponsored-break");
  MorvAdsManager::InitializeAds(true, nullptr);
  if (language)
    language->AddApplier([&coinCounter, &hud, storePanel] {
      coinCounter.Refresh();
      storePanel->ApplyTexts();
      for (OfferPanel* p : std::initializer_list<OfferPanel*>{hud.hintPanel, hud.shufflePanel, hud.OutOfMovementsPanel,
                                                              hud.stillOutOfMovementsPanel, hud.noClearableDealPanel})
        p->ApplyTexts();
    });
  if (context.addDumpSection)
    context.addDumpSection("ads", [&adManager, &breaks, &breakPanel] { return DumpAds(&adManager, &breaks, &breakPanel); });
  // ---- end of economy ----

  nav->RegisterAndBuildBoard();

  // Every page writes its labels again whenever the texts are applied (a language change, a new balance);
  // the list pages rebuild while shown.
  auto applyTexts = [this] {
    menu->ApplyTexts(texts);
    gamePage->hud->pauseController->ApplyTexts(texts);
    howToPlay->ApplyTexts(texts);
    for (OverlayPlaceholder* panel : placeholders_) panel->ApplyTexts(texts);
    if (categories->ActiveInHierarchy()) categories->IntializingCategory();
    if (levels->ActiveInHierarchy()) levels->IntializingLevel();
  };
  applyTexts();
  if (language) language->AddApplier(applyTexts);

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
  if (!context.levelCategory.empty() && PlayLevel(context.levelCategory, context.levelNumber)) return;
  nav->GoToPageAction("MenuPage");
}

void StartGame(GameContext& context) {
  GameShell& shell = context.world.Root().AddChild<GameShell>();
  // ---- settings ----
  // First of all: the audio, the board and the tutorial copy the services as they are built, and the
  // switches they read are this controller's.
  {
    SettingsController& settings = context.world.Root().AddChild<SettingsController>(context.services);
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
  shell.splash = &splashCanvas.AddChild<SplashController>(context.services);
  // The steps run after this call returns, so they work on the shell's own copy of the context.
  shell.context_ = std::make_unique<GameContext>(context);
  GameContext* ctx = shell.context_.get();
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
  shell.splash->loaded = [ctx, &shell] { shell.Loaded(*ctx); };
  shell.splash->Begin();

  if (context.addCommand) {
    context.addCommand("level", [&shell, ctx](const nlohmann::json& req) -> nlohmann::json {
      const auto cat = req.find("category");
      const auto num = req.find("number");
      if (cat == req.end() || !cat->is_string()) throw std::invalid_argument("\"category\" must be a string");
      if (num == req.end() || !num->is_number_integer()) throw std::invalid_argument("\"number\" must be an integer");
      const std::string category = cat->get<std::string>();
      const std::optional<int> exact = ExactInt32(*num);
      if (!exact) throw std::invalid_argument("\"number\" is out of range");
      const int number = *exact;
      // Before the game has started, the splash runs its course first (as a player would wait for it).
      for (int i = 0; !shell.Started() && ctx->stepFrames && i < kStartFramesCap; ++i) ctx->stepFrames(1);
      if (!shell.Started()) throw std::runtime_error("the game has not started yet");
      if (!shell.PlayLevel(category, number)) throw std::invalid_argument("not a level: " + category);
      return {{"category", category}, {"number", number}};
    });
  }
  if (context.addDumpSection) {
    context.addDumpSection("page", [&shell] {
      nlohmann::json overlays = nlohmann::json::array();
      if (shell.canvas)
        for (const Panel* p : shell.canvas->OpenPanels()) overlays.push_back(p->Name());
      return nlohmann::json{{"shown", shell.nav ? shell.nav->GetActivePage() : ""},
                            {"overlays", overlays},
                            {"isFromContinue", shell.nav && shell.nav->isFromContinue},
                            {"starting", !shell.Started()},
                            {"splashProgress", shell.splash ? shell.splash->Progress() : 1.0f}};
    });
  }
}

}  // namespace tw
