#pragma once
// The wiring of the pages around the board, one feature at a time: each function builds its feature's panels
// and fills the seams that connect them to the game page, the navigation and the texts. GameShell::BuildPages
// calls them in canvas order (a panel added later draws over one added earlier).
#include "shell/GameShell.h"

namespace tw {

class AudioProvider;
class DataController;
class GameController;
class GamePageHud;
struct GameContext;
struct ShellLinks;

struct PageWiring {
  GameShell& shell;
  GameContext& context;
  AudioProvider* audio;
  DataController& data;
  GameController& gc;
  GamePageHud& hud;
  ShellLinks& links;  // what the lower layers reach the shell with
};

void WireSettings(PageWiring& w);
void WireDaily(PageWiring& w);
void WireLevelFlow(PageWiring& w);
void WireFirstGame(PageWiring& w);
void WireEconomy(PageWiring& w);

}  // namespace tw
