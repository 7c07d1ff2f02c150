#include "shell/PageWiring.h"

#include <nlohmann/json.hpp>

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
  if (context.automation) {
    context.automation->AddDumpSection("savedGame", [&shell, &data] {
      std::string problem;
      const std::optional<SavedData> saved = data.LoadSavedData(problem);
      nlohmann::json level = nullptr;
      if (saved && saved->level)
        level = {{"category", saved->level->categoryName}, {"number", saved->level->levelIndex},
                 {"isDaily", saved->level->isDaily}, {"dailyDate", saved->level->dailyDate}};
      nlohmann::json answer = {{"exists", data.fileSystem.CheckFile()},
                               {"offered", shell.menu->savedGameExists && shell.menu->savedGameExists()},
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
}

}  // namespace tw
