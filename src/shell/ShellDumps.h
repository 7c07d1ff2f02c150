#pragma once
// The automation's sections and commands for the shell and the features it wires (docs/automation.md), one
// function each, called by the wiring once the parts they read exist. They keep JSON out of the wiring.
namespace tw {

class AdMobManager;
class AutomationHooks;
class DailyChallengesController;
class DailyRewardController;
class DataController;
class GameShell;
class KestraFirebase;
class NoticeToast;
class Preferences;
class RattingPanelController;
class RewardTimer;
class SettingsController;
class ShareToast;
class SponsoredBreakPanel;
class SponsoredBreakProvider;
class UrlOpener;
struct GameContext;

// "level" (play a level of the catalog, after the splash) and the "page" section.
void AddPageAutomation(AutomationHooks& a, GameShell& shell);
// The "notice" section and the "links" command (whether web addresses open).
void AddNoticeAutomation(AutomationHooks& a, NoticeToast& notice, UrlOpener* urls);
void AddTutorialDump(AutomationHooks& a, GameShell& shell, GameContext& context);
void AddRatingDump(AutomationHooks& a, RattingPanelController& rating, ShareToast& toast, UrlOpener* urls);
void AddSavedGameDump(AutomationHooks& a, GameShell& shell, DataController& data);
void AddDailyDump(AutomationHooks& a, DailyChallengesController& challenges, DailyRewardController& rewards,
                  RewardTimer& giftBox);
void AddAdsDump(AutomationHooks& a, AdMobManager& adManager, SponsoredBreakProvider& breaks, SponsoredBreakPanel& panel);
void AddAnalyticsDump(AutomationHooks& a, KestraFirebase& firebase);
void AddSettingsDump(AutomationHooks& a, SettingsController& settings, Preferences* prefs);

}  // namespace tw
