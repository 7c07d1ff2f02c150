#pragma once
// A small game world around a bare GameController for the board tests: in-memory preferences, a seeded
// random source, resources rooted at a fixture folder (or a temporary one the test writes), images that
// exist only by name, a timer and a page view that only record what they are told, and the level load
// driven frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/GameController.h"
#include "board/GamePageView.h"
#include "board/LevelFlow.h"
#include "board/LevelTimer.h"
#include "board/TileSpriteStore.h"
#include "platform/DataFolder.h"
#include "platform/Images.h"
#include "platform/Preferences.h"
#include "platform/base/Random.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "progress/DataController.h"
#include "support/GameWorld.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tw::test {

inline std::filesystem::path FixtureRoot() {
  return std::filesystem::path(TILEWISE_ASSETS_DIR) / ".." / "tests" / "board" / "fixtures";
}

// Image ids by path; the name is the last path segment, as with the real store.
class NamedImages : public Images {
 public:
  ImageId Load(std::string_view path) override {
    auto it = ids_.find(std::string(path));
    if (it != ids_.end()) return it->second;
    paths_.emplace_back(path);
    const ImageId id = static_cast<ImageId>(paths_.size());
    ids_.emplace(std::string(path), id);
    return id;
  }
  std::string Name(ImageId id) const override {
    if (id <= 0 || id > static_cast<ImageId>(paths_.size())) return "";
    const std::string& p = paths_[static_cast<size_t>(id - 1)];
    return p.substr(p.find_last_of('/') + 1);
  }
  Vec2 Size(ImageId id) const override { return id > 0 ? Vec2{200, 280} : Vec2{}; }

 private:
  std::map<std::string, ImageId> ids_;
  std::vector<std::string> paths_;
};

struct TimerCall {
  float duration, time, f0, f1, f2;
};

struct RecordingTimer : LevelTimer {
  std::vector<TimerCall> calls;
  bool paused = false;
  void SetTimer(float d, float t, float a, float b, float c) override {
    calls.push_back({d, t, a, b, c});
    paused = false;
  }
  void Pause() override { paused = true; }
  void Resume() override { paused = false; }
};

// What the controller asked of its page.
struct RecordingView : GamePageView {
  std::vector<PagePanel> opened;
  int removedPairHides = 0;
  int styleChanges = 0;
  int nextLevels = 0;
  void OpenPanel(PagePanel panel) override { opened.push_back(panel); }
  void HideRemovedPair() override { ++removedPairHides; }
  void TileStyleChanged() override { ++styleChanges; }
  void NextLevel() override { ++nextLevels; }
  // The rest shows nothing and reports a page without sound, panels, flights or timer.
  void PlayEffect(const std::string&) override {}
  void PlayMusic(const std::string&, bool) override {}
  void StopSound(const std::string&) override {}
  void StopOneShots() override {}
  bool MusicPlaying() const override { return false; }
  void ShowHintCount(int) override {}
  void ShowShuffleCount(int) override {}
  void ClosePanel(PagePanel) override {}
  bool PausePanelShowing() const override { return false; }
  void ShowHintMarkers(Tile&, Tile&) override {}
  void PlayMatch(const Tile&, const Tile&, ImageId) override {}
  bool MatchFlying() const override { return false; }
  void LandMatch() override {}
  void ShowRemovedPair(ImageId, ImageId) override {}
  bool RemovedPairOnBoard(Vec3&) const override { return false; }
  void SetShuffleHighlight(bool) override {}
  void PlayBoughtShuffle() override {}
  void AnimateCoins(int, int) override {}
  void LevelCompleted() override {}
  bool ReadTimer(float&, float (&)[3]) const override { return false; }
};

// The flow around the board: records the loading screen and the analytics; a test may pick the level in
// place of the selection and watch the load's steps.
struct RecordingFlow : LevelFlow {
  std::vector<bool> loadingScreen;
  std::vector<std::string> events;
  std::vector<PageAction> actions;
  int undealable = 0;  // loads that gave up on a level whose faces cannot be dealt
  std::optional<SavedLevel> inPlace;
  std::function<void()> dealt, finished;
  std::optional<SavedLevel> LevelInPlaceOfSelection() const override { return inPlace; }
  void LoadStarted() override { loadingScreen.push_back(true); }
  void BoardDealt() override {
    if (dealt) dealt();
  }
  void LoadFinished() override {
    loadingScreen.push_back(false);
    if (finished) finished();
  }
  void LevelCannotBeDealt() override { ++undealable; }
  void Act(PageAction action) override { actions.push_back(action); }
  void Report(const std::string& e, const std::string& p, int v) override {
    events.push_back(e + ":" + p + "=" + std::to_string(v));
  }
};

struct Game : OwnedServices {
  TempDir dataDir;
  DataFolder data{dataDir.path()};
  NamedImages images;
  std::unique_ptr<World> world;
  TileSpriteStore store;
  DataController* dataController = nullptr;
  GameController* gc = nullptr;
  RecordingTimer timer;
  RecordingView view;
  std::vector<TimerCall>& timerCalls = timer.calls;
  RecordingFlow flow;
  std::vector<bool>& loadingScreen = flow.loadingScreen;
  std::vector<std::string>& events = flow.events;

  explicit Game(const std::filesystem::path& root = FixtureRoot(), uint64_t seed = 7)
      : OwnedServices(root, seed) {
    const Services s = With(&images, &data);
    world = std::make_unique<World>(s);
    store.Load(resources, images, &random);
    dataController = &world->Root().AddChild<DataController>(prefs.get(), &resources);
    gc = &world->Root().AddChild<GameController>(s);
    gc->tileSpriteStore = &store;
    gc->dataController = dataController;
    gc->timer = &timer;
    gc->view = &view;
    gc->flow = &flow;
  }

  // Selects a level in memory and runs its load to the end; returns the frames it took.
  int Load(const std::string& category, int level, int maxFrames = 200) {
    dataController->selectedCategoryName = category;
    dataController->selectedLevel = level;
    gc->LoadLevel();
    int frames = 0;
    while (gc->IsLoading() && frames < maxFrames) {
      world->Step(1.0f / 60);
      ++frames;
    }
    EXPECT_FALSE(gc->IsLoading()) << "the load routine did not finish";
    return frames;
  }

  std::vector<TileCoord> OnCoords() const {
    std::vector<TileCoord> out;
    for (const Tile* t : gc->GetAllEnabledTiles()) out.push_back(t->Coord());
    return out;
  }
  Tile& At(int layer, int grid, int x, int y) const {
    Tile* t = gc->TileAt(TileCoord{layer, grid, x, y});
    EXPECT_NE(t, nullptr);
    return *t;
  }
  std::string FaceName(const Tile& t) const { return images.Name(t.tileImage.sprite); }
};

}  // namespace tw::test

namespace tw {
inline void PrintTo(const TileCoord& c, std::ostream* os) {
  *os << "(" << c.layer << "," << c.grid << "," << c.xPos << "," << c.yPos << ")";
}
}  // namespace tw
