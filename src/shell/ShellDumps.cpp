/*
 * Registers named dump sections and commands with the automation hooks, each as a lambda that
 * reads the live game objects when it is called, not when it is registered. The lambdas keep
 * references and raw pointers, so those objects must outlive the hooks' use of them. Commands
 * check their JSON first and throw invalid_argument for a bad request, runtime_error when the
 * game's state or mode does not allow it. The daily, ads and settings sections leave the building
 * of their JSON to their own dump functions.
 */
#include "shell/ShellDumps.h"

#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "board/Tile.h"
#include "daily/DailyDump.h"
#include "platform/Camera.h"
#include "platform/Images.h"
#include "platform/UrlOpener.h"
#include "platform/World.h"
#include "platform/base/JsonLimits.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextInput.h"
#include "progress/DataController.h"
#include "services/AdsDump.h"
#include "services/KestraFirebase.h"
#include "shell/GameContext.h"
#include "shell/GamePageNavController.h"
#include "shell/GameShell.h"
#include "shell/MenuController.h"
#include "shell/NoticeToast.h"
#include "shell/RattingPanelController.h"
#include "shell/SettingsDump.h"
#include "shell/ShareDialog.h"
#include "shell/ShareToast.h"
#include "shell/SplashController.h"
#include "tutorial/HowToPlayController.h"

namespace tw {
namespace {

// The splash takes 4.5 s and the loading a few frames: a minute of frames is far more than it ever needs.
constexpr int kStartFramesCap = 60 * 60;

}  // namespace

// The command captures the hooks as well as the shell, because it steps frames itself while it
// waits for the start. The wait ends as soon as the shell has started, or after 3600 frames with
// an error.
void AddPageAutomation(AutomationHooks& a, GameShell& shell) {
  a.AddCommand("level", [&shell, &a](const nlohmann::json& req) -> nlohmann::json {
    const auto cat = req.find("category");
    const auto num = req.find("number");
    if (cat == req.end() || !cat->is_string()) throw std::invalid_argument("\"category\" must be a string");
    if (num == req.end() || !num->is_number_integer()) throw std::invalid_argument("\"number\" must be an integer");
    const std::string category = cat->get<std::string>();
    // is_number_integer also accepts values wider than an int, and a plain get<int> would convert
    // them silently. 3000000000 is above the int limit of 2147483647, so it ends in the range
    // error below instead of naming some other level.
    const std::optional<int> exact = ExactInt32(*num);
    if (!exact) throw std::invalid_argument("\"number\" is out of range");
    const int number = *exact;
    // Before the game has started, the splash runs its course first (as a player would wait for it).
    for (int i = 0; !shell.Started() && i < kStartFramesCap; ++i) a.StepFrames(1);
    if (!shell.Started()) throw std::runtime_error("the game has not started yet");
    std::string problem;
    // PlayLevel decides whether the category and number name a level; its reason in problem
    // becomes part of the error text.
    if (!shell.PlayLevel(category, number, problem)) throw std::invalid_argument("not a level: " + problem);
    return {{"category", category}, {"number", number}};
  });
  a.AddDumpSection("page", [&shell] {
    nlohmann::json overlays = nlohmann::json::array();
    if (shell.canvas)
      for (const Panel* p : shell.canvas->OpenPanels()) overlays.push_back(p->Name());
    // The canvas, navigation and splash are each tested, so the section can be dumped while one of
    // them is absent. Without a splash the progress reads 1, as if finished.
    return nlohmann::json{{"shown", shell.nav ? shell.nav->GetActivePage() : ""},
                          {"overlays", overlays},
                          {"isFromContinue", shell.nav && shell.nav->isFromContinue},
                          {"starting", !shell.Started()},
                          {"splashProgress", shell.splash ? shell.splash->Progress() : 1.0f}};
  });
}

void AddNoticeAutomation(AutomationHooks& a, NoticeToast& notice, UrlOpener* urls) {
  a.AddDumpSection("notice", [&notice] { return notice.Showing(); });
  a.AddCommand("links", [urls](const nlohmann::json& req) -> nlohmann::json {
    const auto open = req.find("open");
    if (open == req.end() || !open->is_boolean()) throw std::invalid_argument("\"open\" must be true or false");
    // The cast gives null both for a null opener and for one of another type, so in either case
    // the command fails instead of pretending that the switch took effect.
    auto* recording = dynamic_cast<RecordingUrlOpener*>(urls);
    if (!recording) throw std::runtime_error("web addresses are really opened in this mode");
    recording->opens = open->get<bool>();
    return {{"open", recording->opens}};
  });
}

void AddTutorialDump(AutomationHooks& a, GameShell& shell, GameContext& context) {
  Camera* camera = &context.camera;
  // The image store's pointer is copied at registration, so context.services.images must be set by
  // then; a later change would not be seen here. The canvas and context are held by reference, and
  // shell.howToPlay is read at each dump and must exist then.
  a.AddDumpSection("tutorial", [&shell, camera, &canvas = context.canvas, &context, images = context.services.images] {
    HowToPlayController& t = *shell.howToPlay;
    nlohmann::json tiles = nlohmann::json::array();
    for (size_t i = 0; i < t.tiles.size(); ++i) {
      const Tile& tile = *t.tiles[i];
      // From world to screen to canvas units, so x and y are positions on the canvas whatever the
      // window's size.
      const Vec2 at = canvas.Space().ToCanvas(camera->WorldToScreen(tile.WorldPosition()));
      // "free" is the reverse of isHit, while "playable" is LetPlay as it stands; the two are
      // reported separately and may differ. "face" is empty when the tile has no sprite or there
      // are no images to name it.
      tiles.push_back({{"index", i}, {"shown", tile.ActiveSelf()}, {"free", !tile.isHit}, {"playable", tile.LetPlay},
                       {"hinted", tile.isHint}, {"selected", tile.isSelected}, {"x", at.x}, {"y", at.y},
                       {"face", images && tile.hasSprite ? images->Name(tile.tileImage.sprite) : ""}});
    }
    // Stays -1 when no guidance text is active. If several are, the last one wins: with 1 and 3
    // active the result is 3.
    int guide = -1;
    for (size_t i = 0; i < t.guidanceTexts.size(); ++i)
      if (t.guidanceTexts[i]->ActiveSelf()) guide = static_cast<int>(i);
    // Looked up by path at each dump, so a missing picture gives an empty name. It is the same
    // image that ShellHowToPlayLinks::SetBoardBackground changes, and renaming the widget breaks
    // both.
    const auto* picture = context.world.Root().FindAs<Image>("BackgroundCanvas/Background");
    return nlohmann::json{{"shown", t.ActiveInHierarchy()}, {"freePlay", t.isSettingsScreen},
                          {"background", picture && images && picture->image ? images->Name(picture->image) : ""},
                          {"tilesLeft", t.TotalTiles}, {"guide", guide}, {"tiles", tiles}};
  });
}

void AddRatingDump(AutomationHooks& a, RattingPanelController& rating, ShareToast& toast, UrlOpener* urls) {
  a.AddDumpSection("rating", [&rating, &toast, urls] {
    nlohmann::json shared = nlohmann::json::array();
    nlohmann::json opened = nlohmann::json::array();
    // Only a recording opener keeps a list; with any other, or none, "opened" stays an empty array
    // so the section keeps its shape.
    if (const auto* recorded = dynamic_cast<const RecordingUrlOpener*>(urls)) opened = recorded->opened;
    for (const ShareRequest& r : toast.shared) shared.push_back({{"text", r.text}, {"title", r.title}});
    // "toast" needs both tests: the fade lowers alpha to 0, and the label keeps its text
    // afterwards, so the text alone would not tell whether anything is visible.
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

void AddSavedGameDump(AutomationHooks& a, GameShell& shell, DataController& data) {
  a.AddDumpSection("savedGame", [&shell, &data] {
    std::string problem;
    // The save is loaded afresh for each dump, so the section shows what is stored now, not what
    // the running game holds.
    const std::optional<SavedData> saved = data.LoadSavedData(problem);
    // Stays null when the save cannot be read or holds no level.
    nlohmann::json level = nullptr;
    if (saved && saved->level)
      level = {{"category", saved->level->categoryName}, {"number", saved->level->levelIndex},
               {"isDaily", saved->level->isDaily}, {"dailyDate", saved->level->dailyDate}};
    // "exists" and "readable" are separate answers: a file that is there but does not load gives
    // true and false. "offered" asks the menu's own check, and counts as false while that check is
    // not set.
    nlohmann::json answer = {{"exists", data.fileSystem.CheckFile()},
                             {"offered", shell.menu->savedGameExists && shell.menu->savedGameExists()},
                             {"readable", saved.has_value()},
                             {"level", level}};
    // The tile counts appear only for a save that loaded, and the problem only for a file that did
    // not. With no file at all, none of the three keys is present.
    if (saved) {
      answer["removed"] = saved->removedtilesData.size();
      answer["board"] = saved->enabledtilesData.size();
    } else if (data.fileSystem.CheckFile()) {
      answer["problem"] = problem;
    }
    return answer;
  });
}

void AddDailyDump(AutomationHooks& a, DailyChallengesController& challenges, DailyRewardController& rewards,
                  RewardTimer& giftBox) {
  a.AddDumpSection("daily", [&challenges, &rewards, &giftBox] { return DumpDaily(&challenges, &rewards, &giftBox); });
}

void AddAdsDump(AutomationHooks& a, AdMobManager& adManager, SponsoredBreakProvider& breaks, SponsoredBreakPanel& panel) {
  a.AddDumpSection("ads", [&adManager, &breaks, &panel] { return DumpAds(&adManager, &breaks, &panel); });
}

void AddAnalyticsDump(AutomationHooks& a, KestraFirebase& firebase) {
  a.AddDumpSection("analytics", [&firebase] { return firebase.TakeRecent(); });
}

void AddSettingsDump(AutomationHooks& a, SettingsController& settings, Preferences* prefs) {
  a.AddDumpSection("settings", [&settings, prefs] { return DumpSettings(settings, prefs); });
}

}  // namespace tw
