#pragma once
// The whole game in a world of its own, started as the app starts it (splash, then the menu), with the packed
// resources and images, a temporary data folder, in-memory preferences, silent audio that records what was
// asked for, and the analytics events the game page reports. Restart() closes the game and opens it again on
// the same preferences and data folder, as a player quitting and coming back would.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/GameController.h"
#include "board/rules/LevelSolver.h"
#include "platform/DataFolder.h"
#include "platform/ImageStore.h"
#include "platform/RecordingAudioOutput.h"
#include "progress/DataController.h"
#include "progress/GameComletedPanelController.h"
#include "progress/RewardController.h"
#include "progress/Timer.h"
#include "shell/GameContext.h"
#include "shell/GamePageHud.h"
#include "shell/GamePageNavController.h"
#include "shell/GameSetup.h"
#include "shell/GameShell.h"
#include "shell/MenuController.h"
#include "shell/PlayAutomation.h"
#include "support/GameWorld.h"
#include "support/RecordingAnalytics.h"
#include "support/TempDir.h"

namespace tw::test {

struct FlowGame : OwnedServices {
  static constexpr float kFrame = 1.0f / 60;

  TempDir dataDir;
  DataFolder data{dataDir.path()};
  ImageStore images{resources};
  RecordingAudioOutput audio{&resources};
  std::unique_ptr<World> world;
  GameShell* shell = nullptr;
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
  // Analytics as "event" or "event:param=value".
  RecordingAnalytics analytics;
  std::vector<std::string>& events = analytics.events;

  explicit FlowGame(uint64_t seed = 7) : OwnedServices(TILEWISE_ASSETS_DIR, seed) { Start(); }
  ~FlowGame() { Close(); }

  void Start() {
    world = std::make_unique<World>(With(&images, &data, &audio));
    const GameView view(*world, 1080, 1920);
    camera = view.camera;
    canvas = view.canvas;
    GameContext ctx(*world, *canvas, *camera, world->GetServices());
    ctx.headless = true;
    StartGame(ctx);
    shell = world->Root().FindAs<GameShell>("GameShell");
    Seconds(5);  // the splash and the loading
    EXPECT_TRUE(shell->Started());
    shell->gamePage->flow->analytics = &analytics;
  }
  void Close() {
    if (!world) return;
    world->RemoveInputHandler(canvas);
    world.reset();
  }
  // Quits the game (nothing more is written) and starts it again.
  void Restart() {
    Close();
    events.clear();
    Start();
  }

  GameController& gc() const { return *shell->gamePage->gameController; }
  GamePageHud& hud() const { return *shell->gamePage->hud; }
  DataController& dataController() const { return *shell->gamePage->dataController; }
  GamePageNavController& nav() const { return *shell->nav; }
  RewardController& reward() const { return *hud().levelCompletePanel; }
  GameComletedPanelController& celebration() const { return *hud().gameComletedPanel; }
  std::string Page() const { return nav().GetActivePage(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // A tap on a widget's centre, through the canvas.
  void Press(const Widget& w) {
    const Rect r = w.ScreenRect();
    world->Step(kFrame, TapAt(*canvas, {r.x + r.w / 2, r.y + r.h / 2}));
  }
  void TapTile(const Tile& tile) {
    Vec2 p;
    ASSERT_TRUE(TileTapPoint(gc(), tile, *camera, *canvas, p)) << "the tile does not show";
    world->Step(kFrame, TapAt(*canvas, p));
  }
  // Runs until the level has loaded and its layers have slid in.
  void WaitForLevel() {
    for (int i = 0; i < 600 && gc().IsLoading(); ++i) Frames(1);
    Seconds(2.5f);
  }
  // Chooses the level as the level page does (stored) and plays it.
  void PlayLevel(const std::string& category, int number) {
    dataController().SaveCategoryData(category);
    dataController().SaveLevelData(number);
    std::string problem;
    ASSERT_TRUE(shell->PlayLevel(category, number, problem)) << problem;
    WaitForLevel();
  }
  // Plays the first n moves of a plan that clears the board as it is (all of them for n < 0), tapping each
  // pair and waiting for the match to land. False when the board cannot be cleared.
  bool ClearPairs(int n) {
    std::vector<TileCoord> tiles;
    std::vector<int> labels;
    for (const Tile* t : gc().GetAllEnabledTiles()) {
      tiles.push_back(t->Coord());
      labels.push_back(static_cast<int>(t->tileImage.sprite));
    }
    const SolveResult plan = SolveByLabels(tiles, labels, 20000000);
    if (!plan.cleared) return false;
    for (size_t i = 0; i < plan.moves.size() && (n < 0 || static_cast<int>(i) < n); ++i) {
      TapTile(*gc().TileAt(plan.moves[i].first));
      TapTile(*gc().TileAt(plan.moves[i].second));
      Frames(49);  // the match animation refuses the next pair for 0.8 s
    }
    return true;
  }
  bool ClearBoard() { return ClearPairs(-1) && gc().Occupancy().Count() == 0; }

  // The board as "layer/grid/row/col=face" for every switched-on tile, in board order.
  std::vector<std::string> Board() const {
    std::vector<std::string> out;
    for (const Tile* t : gc().GetAllEnabledTiles()) out.push_back(Name(*t));
    return out;
  }
  std::vector<std::string> History() const {
    std::vector<std::string> out;
    for (const Tile* t : gc().allselectedTiles) out.push_back(Name(*t));
    return out;
  }
  std::string Name(const Tile& t) const {
    return std::to_string(t.layerIndex) + "/" + std::to_string(t.girdType) + "/" + std::to_string(t.xPos) + "/" +
           std::to_string(t.yPos) + "=" + images.Name(t.tileImage.sprite);
  }
  bool Open(const Panel* panel) const { return panel->ActiveSelf(); }
  // The sound requests since the last call: "name" for effects, "music:name" ("music:name once" when not
  // looping) and "stop:name".
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (const SoundRequest& r : audio.TakeRequests())
      out.push_back(r.stop ? "stop:" + r.name : r.music ? "music:" + r.name + (r.loop ? "" : " once") : r.name);
    return out;
  }
  static bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  }
};

}  // namespace tw::test
