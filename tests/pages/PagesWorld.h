#pragma once
// A world with the category and level pages on a phone-sized canvas: the catalog and the price table in a
// temporary resource folder the test writes, the pictures from the game's assets, an in-memory store, and
// the page links counted. Taps go through the canvas at a widget's centre.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/FrontendFixture.h"
#include "platform/ImageStore.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/ui/Label.h"
#include "progress/CategoriesCoinsUnlock.h"
#include "progress/CategoriesController.h"
#include "progress/DataController.h"
#include "progress/LevelsControlller.h"
#include "look/PageTexts.h"
#include "support/TempDir.h"

namespace tw::test {

// A catalog entry for Catalog().
struct Entry {
  std::string name;
  int stars = 75;
};

inline std::string CatalogJson(const std::vector<Entry>& entries) {
  std::string out = "{\"Categories\":[";
  for (size_t i = 0; i < entries.size(); ++i)
    out += (i ? "," : "") + std::string("{\"name\":\"") + entries[i].name + "\",\"stars\":" +
           std::to_string(entries[i].stars) + ",\"symbolImage\":\"category\"}";
  return out + "]}";
}

// A category file whose entries have the given data paths (symbol images level_1, level_2, ...).
inline std::string LevelsJson(const std::vector<std::string>& dataPaths) {
  std::string out = "{\"Levels\":[";
  for (size_t i = 0; i < dataPaths.size(); ++i)
    out += (i ? "," : "") + std::string("{\"symbolImage\":\"level_") + std::to_string(i + 1) +
           "\",\"stars\":3,\"dataPath\":\"" + dataPaths[i] + "\"}";
  return out + "]}";
}

inline std::vector<std::string> PlainLevels(int count) {
  std::vector<std::string> paths;
  for (int n = 1; n <= count; ++n) paths.push_back("level_" + std::to_string(n));
  return paths;
}

// The default resources: two open and three locked categories in the catalog, priced 100, 104 and 108, and
// a price for every other lockable category too.
struct PageFiles {
  std::string catalog = CatalogJson({{"Welcome"}, {"Letters"}, {"Numbers"}, {"Nature"}, {"Science"}});
  std::string prices = R"({"Numbers": 100, "Nature": 104, "Science": 108, "Cosmos": 200, "Music": 200,
                           "Aloha": 200, "Zodiac": 200, "Ancestral": 200, "Currency": 200, "Social": 200,
                           "Monuments": 200, "Technology": 200, "Tribal": 200})";
  std::map<std::string, std::string> categories = {{"Welcome", LevelsJson(PlainLevels(7))}};
};

struct PagesWorld : UiWorld {
  TempDir dir;
  std::unique_ptr<Preferences> prefs = Preferences::InMemory();
  std::unique_ptr<Resources> resources;
  Resources assets{TILEWISE_ASSETS_DIR};
  ImageStore images{assets};
  PageTexts texts;
  DataController* data = nullptr;
  CategoriesCoinsUnlock* prices = nullptr;
  CategoriesController* categories = nullptr;
  LevelsControlller* levels = nullptr;
  std::map<std::string, int> linkCalls;  // link name -> times called

  // Counts every call; applying the texts rebuilds the list page shown, as the shell's text applier does.
  struct CountingLinks final : PageLinks {
    PagesWorld& w;
    bool rebuildOnApplyTexts = true;
    explicit CountingLinks(PagesWorld& world) : w(world) {}
    void NextPage() override { ++w.linkCalls["nextPage"]; }
    void Back() override { ++w.linkCalls["back"]; }
    void OpenStore() override { ++w.linkCalls["openStore"]; }
    void ApplyTexts() override {
      ++w.linkCalls["applyTexts"];
      if (!rebuildOnApplyTexts) return;
      if (w.categories->ActiveInHierarchy()) w.categories->IntializingCategory();
      if (w.levels->ActiveInHierarchy()) w.levels->IntializingLevel();
    }
    void RefreshCoins() override { ++w.linkCalls["refreshCoins"]; }
    void PlayMenuMusic() override { ++w.linkCalls["playMenuMusic"]; }
  } links{*this};

  explicit PagesWorld(const PageFiles& files = {}, bool withPriceFile = true) {
    dir.Write("Gamedata/GameData.json", files.catalog);
    if (withPriceFile) dir.Write("Gamedata/CategoryPrices.json", files.prices);
    for (const auto& [name, text] : files.categories) dir.Write("Categories/" + name + "/Json/" + name + ".json", text);
    resources = std::make_unique<Resources>(dir.path());
    data = &world->Root().AddChild<DataController>(prefs.get(), resources.get());
    prices = &world->Root().AddChild<CategoriesCoinsUnlock>(resources.get());
    canvas->SetImages(&images);
    categories = &canvas->AddChild<CategoriesController>(*data, *prefs, *prices, texts, &images, links);
    levels = &canvas->AddChild<LevelsControlller>(*data, *prefs, texts, &images, links);
  }

  // The pages hold the store, the texts and the images: they go first.
  ~PagesWorld() { world.reset(); }

  int Calls(const std::string& link) const {
    const auto it = linkCalls.find(link);
    return it == linkCalls.end() ? 0 : it->second;
  }

  // Taps the centre of a widget where it is drawn now.
  void TapOn(const Widget& w) {
    const Rect r = w.ScreenRect();
    Tap(r.x + r.w / 2, r.y + r.h / 2);
  }
  // The widget at a name path below the canvas ("CategoriesPage/List/Content/Numbers").
  template <class T = Widget>
  T* At(const std::string& path) const {
    return canvas->FindAs<T>(path);
  }
  CategoryButton& Card(const std::string& name) const {
    CategoryButton* b = categories->FindButton(name);
    if (!b) throw std::runtime_error("no card " + name);
    return *b;
  }
  // Runs frames until the unlock panel's box has fully grown in (a little over a second).
  void GrowIn() { Steps(70); }
};

}  // namespace tw::test
