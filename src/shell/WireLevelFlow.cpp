#include "shell/PageWiring.h"

#include "board/GameController.h"
#include "language/LanguageManager.h"
#include "platform/ui/Label.h"
#include "progress/DataController.h"
#include "progress/GameComletedPanelController.h"
#include "progress/RewardController.h"
#include "shell/GameContext.h"
#include "shell/GamePageHud.h"
#include "shell/GamePageNavController.h"
#include "shell/GameSetup.h"
#include "shell/GamePanel.h"
#include "shell/MenuController.h"
#include "shell/ShellDumps.h"

namespace tw {

void WireLevelFlow(PageWiring& w) {
  GameShell& shell = w.shell;
  GameContext& context = w.context;
  DataController& data = w.data;
  GameController& gc = w.gc;
  GamePageHud& hud = w.hud;
  // The saved game in progress (kept by the data controller for the board, laid over the level by the page's
  // flow when the page was opened to continue): written when the settings open over the page, offered by the
  // menu while the file exists.
  shell.nav->hooks.saveGameInProgress = [&gc] { gc.SaveDataAction(); };
  shell.menu->savedGameExists = [&data] { return data.IsThereSavedData() && data.fileSystem.CheckFile(); };
  shell.menu->selectSavedLevel = [&data, flow = shell.gamePage->flow.get()] {
    if (const std::optional<SavedLevel> daily = data.SelectSavedLevel()) flow->ResumeDailyChallenge(*daily);
  };
  // The level's end: the panels' texts follow the language (the coin counter follows the wallet itself).
  auto levelEndTexts = [&shell, &hud] {
    hud.gameComletedPanel->ApplyTexts(shell.texts);
    hud.levelCompletePanel->ApplyTexts(shell.texts);
    hud.oddNumberOfTilesErrorPanel->title->text = shell.texts.oddTilesTitleText;
    hud.oddNumberOfTilesErrorPanel->message->text = shell.texts.oddTilesText;
  };
  levelEndTexts();
  if (shell.language) shell.language->AddApplier(levelEndTexts);
  if (context.automation) AddSavedGameDump(*context.automation, shell, data);
}

}  // namespace tw
