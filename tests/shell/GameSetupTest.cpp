// The game as it starts: --level opens that level once the splash is done, the automation "level" command
// and "board" dump, and a tap at a dumped point goes through the world's input to the tile.
#include <nlohmann/json.hpp>

#include "board/BoardHarness.h"
#include "platform/Camera.h"
#include "platform/base/JsonWriter.h"
#include "platform/ui/Canvas.h"
#include "shell/GameContext.h"
#include "shell/GameSetup.h"
#include "shell/GameShell.h"
#include "support/GameWorld.h"

namespace tw::test {
namespace {

struct App : OwnedServices, AutomationHooks {
  TempDir dataDir;
  DataFolder data{dataDir.path()};
  NamedImages images;
  std::unique_ptr<World> world;
  Canvas* canvas = nullptr;
  Camera* camera = nullptr;
  std::map<std::string, std::function<nlohmann::json(const nlohmann::json&)>> commands;
  std::map<std::string, std::function<nlohmann::json()>> sections;
  GamePage* page = nullptr;

  explicit App(const std::string& category = "", int number = 0) : OwnedServices(FixtureRoot(), 3) {
    const Services s = With(&images, &data);
    world = std::make_unique<World>(s);
    const GameView view(*world, 540, 960);
    canvas = view.canvas;
    camera = view.camera;
    GameContext ctx(*world, *canvas, *camera, s);
    ctx.automation = this;
    ctx.levelCategory = category;
    ctx.levelNumber = number;
    ctx.headless = true;
    // The whole start, as the game does it: the splash, then the pages.
    StartGame(ctx);
  }
  // Runs the start to its end (splash and loading) and finds the game page.
  void Started() {
    Frames(60 * 5);
    page = world->Root().FindAs<GamePage>("GamePage");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(1.0f / 60);
  }
  void Tap(Vec2 canvasPoint) {
    const std::vector<InputEvent> tap = TapAt(*canvas, canvasPoint);
    world->Step(1.0f / 60, {tap[0]});
    world->Step(1.0f / 60, {tap[1]});
  }

  // The automation the game registers with, kept in two tables.
  void AddCommand(const std::string& cmd, Command fn) override { commands[cmd] = std::move(fn); }
  void AddDumpSection(const std::string& key, std::function<nlohmann::json()> fn) override {
    sections[key] = std::move(fn);
  }
  // A written section reads back as the document it stands for.
  void AddDumpWriter(const std::string& key, std::function<void(JsonWriter&)> fn) override {
    sections[key] = [fn = std::move(fn)] {
      std::string text;
      JsonWriter out(text);
      fn(out);
      return nlohmann::json::parse(text);
    };
  }
  void Tap(float x, float y) override { Tap(Vec2{x, y}); }
  void StepFrames(int frames) override { Frames(frames); }
};

TEST(GameSetup, CommandLineLevelOpensOnTheBoard) {
  App app("Fix", 1);
  app.Started();
  ASSERT_NE(app.page, nullptr);
  EXPECT_EQ(app.page->gameController->gameLayers.size(), 10u) << "the pool is built before the first page";
  app.Frames(180);  // the level load and the loading screen's cards
  const nlohmann::json board = app.sections.at("board")();
  EXPECT_EQ(board["loading"], false);
  EXPECT_EQ(board["category"], "Fix");
  EXPECT_EQ(board["tileCount"], 8);
  const nlohmann::json& first = board["tiles"][0];
  EXPECT_EQ(first["layer"], 0);
  EXPECT_EQ(first["grid"], 1);
  EXPECT_EQ(first["yPos"], 3);
  EXPECT_GE(first["face"].get<int>(), 0);
  EXPECT_EQ(first["faceName"].get<std::string>().rfind("mahjong_", 0), 0u);
  EXPECT_EQ(first["isTile"], false);
  EXPECT_EQ(board["tiles"][1]["isTile"], true);

  // Tapping the dumped point of a free tile selects exactly that tile.
  const Vec2 tap{first["tap"]["x"].get<float>(), first["tap"]["y"].get<float>()};
  app.Tap(tap);
  const nlohmann::json after = app.sections.at("board")();
  EXPECT_EQ(after["tiles"][0]["isSelected"], true);
  int selected = 0;
  for (const auto& t : after["tiles"]) selected += t["isSelected"].get<bool>();
  EXPECT_EQ(selected, 1);
}

TEST(GameSetup, LevelCommandStartsALevelAndRefusesBadNames) {
  App app;
  // Sent while the splash shows: the command waits for the game to start.
  const nlohmann::json answer = app.commands.at("level")({{"cmd", "level"}, {"category", "Fix"}, {"number", 2}});
  EXPECT_EQ(answer["number"], 2);
  app.page = app.world->Root().FindAs<GamePage>("GamePage");
  ASSERT_NE(app.page, nullptr);
  app.Frames(120);
  EXPECT_EQ(app.sections.at("board")()["tileCount"], 3);
  LogCapture log;
  EXPECT_THROW(app.commands.at("level")({{"category", "../Fix"}, {"number", 1}}), std::exception);
  EXPECT_THROW(app.commands.at("level")({{"category", "Fix"}, {"number", "1"}}), std::exception);
  EXPECT_THROW(app.commands.at("level")({{"category", "Fix"}, {"number", 0}}), std::exception);
}

TEST(GameSetup, AnUnknownLevelIsNamedAndChangesNothing) {
  App app;
  app.commands.at("level")({{"cmd", "level"}, {"category", "Fix"}, {"number", 2}});
  app.Frames(120);
  LogCapture log;
  const struct {
    const char* category;
    int number;
    const char* said;
  } cases[] = {{"Nope", 1, "no category \"Nope\" in the catalog"}, {"Fix", 4, "\"Fix\" has levels 1 to 3, not 4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.category);
    std::string error;
    try {
      app.commands.at("level")({{"cmd", "level"}, {"category", c.category}, {"number", c.number}});
    } catch (const std::exception& e) {
      error = e.what();
    }
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
    app.Frames(60);
    const nlohmann::json board = app.sections.at("board")();
    EXPECT_EQ(board["category"], "Fix") << "the level being played stays";
    EXPECT_EQ(board["tileCount"], 3);
  }
  EXPECT_EQ(log.Count("no such level"), 2);
}

TEST(GameSetup, ALevelWhoseLayoutIsMissingGoesBackToTheLevelPage) {
  App app;
  LogCapture log;
  app.commands.at("level")({{"cmd", "level"}, {"category", "Other"}, {"number", 1}});  // listed, no file
  app.Frames(120);
  EXPECT_EQ(app.sections.at("page")()["shown"], "LevelsPage");
  EXPECT_EQ(app.sections.at("board")()["tileCount"], 0);
  EXPECT_EQ(log.Count("layout Categories/Other/Levels/level_1 is missing"), 1);
}

TEST(GameSetup, ACommandLineLevelTheCatalogLacksLeavesThePlayerOnTheMenu) {
  LogCapture log;
  App app("Fix", 9);
  app.Started();
  EXPECT_EQ(app.sections.at("page")()["shown"], "MenuPage");
  EXPECT_EQ(app.sections.at("board")()["tileCount"], 0);
  EXPECT_EQ(log.Count("no such level: \"Fix\" has levels 1 to 3, not 9"), 1);
}

}  // namespace
}  // namespace tw::test
