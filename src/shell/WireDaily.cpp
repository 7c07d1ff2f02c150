#include "shell/PageWiring.h"

#include "daily/CalendarController.h"
#include "daily/DailyChallengesController.h"
#include "daily/DailyGameBadge.h"
#include "daily/DailyRewardController.h"
#include "daily/RewardTimer.h"
#include "progress/BoosterPanel.h"
#include "language/LanguageManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "shell/AudioProvider.h"
#include "shell/GameContext.h"
#include "shell/GamePageHud.h"
#include "shell/GamePageNavController.h"
#include "shell/GameSetup.h"
#include "shell/MenuController.h"
#include "shell/ShellDumps.h"
#include "shell/ShellLinks.h"

namespace tw {

void WireDaily(PageWiring& w) {
  GameShell& shell = w.shell;
  GameContext& context = w.context;
  const Services& s = w.context.services;
  Canvas& canvas = w.context.canvas;
  // The daily challenge panel with its calendar, the seven-day reward track with its message, and the
  // menu's gift box. The game page plays the day's level while the challenge's flag is set; the reward
  // panel's checker opens the next day while the panel is open. Both panels come before the sponsored break
  // on the canvas, so a break shows over them; the ads service is asked for once it exists.
  DailyLinks& dailyLinks = w.links.daily;
  GamePageFlow& flow = *shell.gamePage->flow;
  auto& challenges = shell.AddChild<DailyChallengesController>(canvas, s, shell.texts, dailyLinks);
  auto& rewards = shell.AddChild<DailyRewardController>(canvas, s, shell.texts, dailyLinks);
  shell.nav->dailyChallengePanel = challenges.panel;
  shell.nav->dailyRewardPanel = rewards.panel;
  shell.nav->hooks.dailyOpened = [&challenges] { challenges.calendarController->ResetLanguage(); };
  shell.nav->hooks.rewardOpened = [&rewards] { rewards.Refresh(); };
  if (shell.menu->dailyButton) {
    // The "new" marker on the menu's daily button: today's challenge is still open.
    Image& marker = shell.menu->dailyButton->AddChild<Image>("New", 0, Color{0.95f, 0.25f, 0.3f, 1});
    marker.Place({1, 0}, {-10, 14}, {56, 56});
    marker.cornerRadius = 28;
    marker.raycastTarget = false;
    challenges.newObject = &marker;
    challenges.calendarController->CheckNewChallengeAction();
  }
  static const VirtualClock noGameClock;  // only a bare test world comes without the game's clock
  RewardTimer& giftBox = shell.menu->AddChild<RewardTimer>(shell.texts, s.clock ? *s.clock : static_cast<const Clock&>(noGameClock), s.images);
  giftBox.Place({0, 0}, {40, 180}, {660, 130});  // under the coin counter, over the menu's tiles
  giftBox.dailyRewardController = &rewards;
  giftBox.playClickSound = false;  // the navigation plays it
  giftBox.onClick = [&rewards] { rewards.EnableRewardPanel(); };
  // The game page names the day while it plays a daily challenge: part of the page, so under its panels.
  GamePageHud& hud = *shell.gamePage->hud;
  DailyGameBadge& badge = hud.AddChildBefore<DailyGameBadge>(hud.hintPanel, challenges, shell.texts);
  badge.Place({0, 0}, {30, 258}, {290, 110});  // it follows the page's layout itself; clear of the coin counter
  flow.daily = &challenges;
  if (shell.language)
    shell.language->AddApplier([&challenges, &rewards] {
      challenges.ApplyTexts();
      rewards.ApplyTexts();
    });
  if (context.automation) AddDailyDump(*context.automation, challenges, rewards, giftBox);
  rewards.Begin();
}

}  // namespace tw
