#pragma once
// A player who drives the game binary through automation, as the journey tests do: every answer must be ok,
// a press waits for the panel or page to settle, and a board section yields its free pairs.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "play/GameProcess.h"

namespace tw::test {

struct AutomationPlayer {
  GameProcess game;
  explicit AutomationPlayer(const std::vector<std::string>& args) : game(args) {}

  nlohmann::json Call(const nlohmann::json& request) {
    nlohmann::json answer = game.Call(request);
    EXPECT_TRUE(answer.value("ok", false)) << request.dump() << " -> " << answer.dump();
    return answer;
  }
  void Press(const std::string& name, double settle) {
    Call({{"cmd", "press"}, {"name", name}});
    Call({{"cmd", "advance"}, {"seconds", settle}});
  }
  // From the menu to the categories page as a player gets there: "New game", and on the very first game the
  // tutorial is skipped, the level it starts paused and left for the categories.
  void OpenCategoriesFromMenu() {
    Press("Canvas/MenuPage/Buttons/NewGame", 1.2);
    if (Call({{"cmd", "dump"}})["page"]["shown"] != "HowtoPlayPage") return;
    Press("Canvas/HowtoPlayPage/Skip", 1.2);
    Call({{"cmd", "key"}, {"key", "Escape"}});
    Call({{"cmd", "advance"}, {"seconds", 1.2}});
    Press("Canvas/GamePage/PausePanel/Box/Box/NewGame", 1.2);
  }
};

// The first two free tiles with the same face in a `board` dump section, in face order; empty when none.
inline std::vector<nlohmann::json> FirstFreePair(const nlohmann::json& board) {
  std::map<int, std::vector<nlohmann::json>> freeByFace;
  for (const nlohmann::json& t : board["tiles"])
    if (!t.value("isTile", true)) freeByFace[t.value("face", -1)].push_back(t);
  for (auto& [face, tiles] : freeByFace)
    if (tiles.size() >= 2) return {tiles[0], tiles[1]};
  return {};
}

// The request that taps a tile of the board section.
inline nlohmann::json TapTileRequest(const nlohmann::json& tile) {
  return {{"cmd", "tap_tile"}, {"layer", tile["layer"]}, {"grid", tile["grid"]}, {"xPos", tile["xPos"]},
          {"yPos", tile["yPos"]}};
}

}  // namespace tw::test
