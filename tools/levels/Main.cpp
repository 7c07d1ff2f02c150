// tw_levels: writes the level catalog, the 17 categories' layouts and their solutions, and the
// difficulty report. Everything comes from fixed seeds, so two runs give identical files.
//   tw_levels --out assets [--report tools/levels/difficulty_report.txt] [--only Category]
//             [--preview] [--threads N]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "Designer.h"
#include "Motif.h"
#include "Rng.h"
#include "Solutions.h"
#include "board/rules/LayoutChecks.h"
#include "board/rules/LevelSolver.h"
#include "nlohmann/json.hpp"

namespace fs = std::filesystem;
using tw::TileCoord;
using namespace tw::levels;

namespace {

constexpr int kLevelsPerCategory = 25;
// ChooseSolution cycles through 27 combinations of settings, so 36 candidates cover each once and
// the first 9 a second time with other seeds.
constexpr int kSolutionCandidates = 36;

// `tiles` is design.layout.Tiles(), and solution.labelOfTile runs parallel to it: entry i is the
// label of tiles[i]. Reordering one without the other would deal the wrong faces.
struct LevelResult {
  LevelDesign design;
  std::vector<TileCoord> tiles;
  SolutionChoice solution;
};

// A non-empty `error` means generation stopped early, and `levels` then holds just the levels
// finished before it.
struct CategoryResult {
  std::string name;
  std::vector<LevelResult> levels;
  std::string error;
};

// A category's seed depends on its name only, so generating one category alone gives the same files.
uint64_t CategorySeed(const std::string& name) {
  // Each character is mixed into the hash of those before it, so the order of letters counts.
  // Reading them as unsigned char keeps the seed the same where plain char is signed.
  uint64_t h = 0x711e5eedULL;
  for (unsigned char ch : name) h = MixSeed(h, ch);
  return h;
}

// Early levels take the deal the first-pair player clears most often, the last ones a hard one.
double HardnessFor(int level) {
  // The result is a position in the list of deals sorted from easiest to hardest: level 3 gives 0,
  // level 14 gives 0.75 * 11 / 22 = 0.375, and level 25 gives 0.75, three quarters of the way
  // down.
  if (level <= 3) return 0.0;
  return 0.75 * (level - 3) / (kLevelsPerCategory - 3);
}

// Builds the levels strictly in order, because each accepted design goes into `chosen` and steers
// the ranking of the next level. `chosen` and `out.levels` grow together, so level n sits at index
// n - 1 in both.
CategoryResult BuildCategory(const CategoryArt& art, uint64_t categorySeed) {
  CategoryResult out;
  out.name = art.name;
  const CategoryDesigner designer(art);
  std::vector<LevelDesign> chosen;
  for (int level = 1; level <= kLevelsPerCategory; ++level) {
    bool placed = false;
    for (LevelDesign& d : designer.Candidates(level, chosen, 8)) {
      LevelResult r;
      r.tiles = d.layout.Tiles();
      const std::vector<std::string> problems = tw::LayoutProblems(r.tiles);
      // A layout that breaks the board rules ends the whole category, while a design without a
      // solvable deal merely gives way to the next candidate below.
      if (!problems.empty()) {
        out.error = art.name + " level " + std::to_string(level) + ": " + problems.front();
        return out;
      }
      // The seed depends on category and level but not on the design, so a level's deals do not
      // change with the number of designs tried before it.
      r.solution = ChooseSolution(r.tiles, HardnessFor(level),
                                  MixSeed(categorySeed, static_cast<uint64_t>(level)),
                                  kSolutionCandidates);
      if (!r.solution.ok) continue;
      r.design = d;
      chosen.push_back(d);
      out.levels.push_back(std::move(r));
      placed = true;
      break;
    }
    if (!placed) {
      out.error = art.name + " level " + std::to_string(level) + ": no design with a provable deal";
      return out;
    }
  }
  return out;
}

bool WriteFile(const fs::path& path, const std::string& text) {
  std::error_code ec;
  // The error code overload does not throw on a file system error, and its result can be ignored:
  // a missing directory makes the open fail, which the check at the end catches. A bare file name
  // has an empty parent path and needs no directory.
  fs::create_directories(path.parent_path(), ec);
  // Binary mode keeps "\n" as one byte on every platform, which identical output needs.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
  // Closing before the check flushes the buffer, so a full disk is noticed here and not lost in
  // the destructor.
  f.close();
  if (!f) std::cerr << "tw_levels: cannot write " << path << "\n";
  return static_cast<bool>(f);
}

std::string LayoutJson(const LevelResult& r) {
  nlohmann::ordered_json layers = nlohmann::ordered_json::array();
  // A layer's number is not written; its place in "data" carries it. The outer loop therefore runs
  // over all layers of the design in order, and within a layer the tiles keep their board order.
  for (size_t l = 0; l < r.design.layout.layers.size(); ++l) {
    nlohmann::ordered_json tiles = nlohmann::ordered_json::array();
    for (const TileCoord& t : r.tiles)
      if (t.layer == static_cast<int>(l))
        tiles.push_back({{"gridtype", t.grid}, {"xpos", t.xPos}, {"ypos", t.yPos}});
    layers.push_back({{"tilesData", tiles}});
  }
  return nlohmann::ordered_json{{"data", layers}}.dump();
}

// Board positions written with four decimals, which is exact for this lattice and reads cleanly.
double Rounded(float v) { return std::round(static_cast<double>(v) * 10000.0) / 10000.0 + 0.0; }

std::string SolutionJson(const LevelResult& r) {
  nlohmann::ordered_json infos = nlohmann::ordered_json::array();
  for (size_t i = 0; i < r.tiles.size(); ++i) {
    const TileCoord& t = r.tiles[i];
    const tw::Vec3f c = tw::RestingCentre(t);
    // Adding 0.0 in Rounded matters for tiny negative coordinates: they round to -0.0, which would
    // otherwise be printed with its minus sign.
    infos.push_back({{"x", Rounded(c.x)},
                     {"y", Rounded(c.y)},
                     {"z", Rounded(c.z)},
                     {"gridType", t.grid},
                     {"layerIndex", t.layer},
                     {"xPos", t.xPos},
                     {"yPos", t.yPos},
                     {"spriteName", "s" + std::to_string(r.solution.labelOfTile[i])}});
  }
  return nlohmann::ordered_json{{"tileinfos", infos}}.dump();
}

std::string CategoryJson(int levels) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (int n = 1; n <= levels; ++n) {
    // The name doubles as "dataPath" and must match the layout files that main writes as
    // level_1.json, level_2.json and so on.
    const std::string name = "level_" + std::to_string(n);
    list.push_back({{"symbolImage", name}, {"stars", 3}, {"dataPath", name}});
  }
  return nlohmann::ordered_json{{"Levels", list}}.dump(2) + "\n";
}

std::string CatalogJson(const std::vector<CategoryArt>& arts) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  // The star total follows from the 3 stars that CategoryJson gives each level: 3 * 25 = 75.
  for (const CategoryArt& a : arts)
    list.push_back({{"name", a.name}, {"stars", 3 * kLevelsPerCategory}, {"symbolImage", "category"}});
  return nlohmann::ordered_json{{"Categories", list}}.dump(2) + "\n";
}

// Top view: each tile covers 2 x 2 characters showing the number of the highest layer there.
std::string Preview(const LevelResult& r) {
  // Twelve tiles of two characters make 24 columns, and the 25th holds the terminator that lets a
  // row be appended as a C string. Lattice positions must lie in 0 to 22, so that the second
  // character of a tile still fits.
  char canvas[24][25];
  for (auto& row : canvas) {
    std::memset(row, '.', 24);
    row[24] = 0;
  }
  for (const TileCoord& t : r.tiles)
    for (int dz = 0; dz < 2; ++dz)
      for (int dx = 0; dx < 2; ++dx) {
        char& ch = canvas[tw::LatticeZ(t) + dz][tw::LatticeX(t) + dx];
        const char mark = static_cast<char>('1' + t.layer);
        // The higher mark wins whatever order the tiles come in: layer 0 draws '1', and a tile of
        // layer 2 over it leaves '3'.
        if (ch == '.' || ch < mark) ch = mark;
      }
  std::string s;
  for (auto& row : canvas) s += std::string("  ") + row + "\n";
  return s;
}

std::string Fixed(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::string Pad(const std::string& s, size_t width) {
  // Text that fills its column still gets one space, so neighbouring columns never run together.
  return s.size() >= width ? s + " " : s + std::string(width - s.size(), ' ');
}

std::string Report(const std::vector<CategoryResult>& results) {
  std::string s =
      "Level difficulty, measured by tools/levels (tw_levels).\n"
      "clear = share of " + std::to_string(kDifficultyDraws) +
      " face draws that a player who always takes the first free matching pair in board order\n"
      "clears; each label of the solution gets its own random face out of a " +
      std::to_string(kFaceWindow) + "-face window, as in the game.\n"
      "range = easiest .. hardest of the generated solutions the level's deal was chosen from.\n\n";
  for (const CategoryResult& c : results) {
    s += c.name + "\n";
    s += "  level tiles layers labels clear  range        motif         recipe\n";
    double first = 0, last = 0;
    int nf = 0, nl = 0;
    for (size_t i = 0; i < c.levels.size(); ++i) {
      const LevelResult& r = c.levels[i];
      const int level = static_cast<int>(i) + 1;
      s += "  " + Pad(std::to_string(level), 6) + Pad(std::to_string(r.tiles.size()), 6) +
           Pad(std::to_string(r.design.layout.layers.size()), 7) +
           Pad(std::to_string(r.solution.labelCount), 7) + Pad(Fixed(r.solution.clearRate, 3), 7) +
           Pad(Fixed(r.solution.easiest, 2) + ".." + Fixed(r.solution.hardest, 2), 13) +
           Pad(r.design.motif + " " + std::to_string(r.design.width) + "x" +
                   std::to_string(r.design.height), 14) +
           (r.design.layout.layers.size() > 1 ? r.design.recipe : std::string("flat")) + "\n";
      // Both averages span eight levels. The counters guard the division, so a category with no
      // levels in a range prints 0.000.
      if (level <= 8) first += r.solution.clearRate, ++nf;
      if (level >= 18) last += r.solution.clearRate, ++nl;
    }
    s += "  mean clear, levels 1-8: " + Fixed(nf ? first / nf : 0, 3) +
         "   levels 18-25: " + Fixed(nl ? last / nl : 0, 3) + "\n\n";
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir, reportPath, only;
  bool preview = false;
  // hardware_concurrency may return 0 when the count is unknown, and at least one worker is needed
  // to fill `results`.
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // A flag that needs a value but comes last fails its test and ends in the usage message with
    // exit code 2. Code 1 is kept for failures while generating or writing.
    if (a == "--out" && i + 1 < argc) outDir = argv[++i];
    else if (a == "--report" && i + 1 < argc) reportPath = argv[++i];
    else if (a == "--only" && i + 1 < argc) only = argv[++i];
    else if (a == "--threads" && i + 1 < argc) threads = std::max(1, std::atoi(argv[++i]));
    else if (a == "--preview") preview = true;
    else {
      std::cerr << "usage: tw_levels --out DIR [--report FILE] [--only CATEGORY] [--preview] "
                   "[--threads N]\n";
      return 2;
    }
  }
  if (outDir.empty() && !preview) {
    std::cerr << "tw_levels: --out DIR is required\n";
    return 2;
  }
  // The default report is replaced only by a full run, since one made with --only would drop the
  // other categories. It also applies to a run with --preview and no --out.
  if (reportPath.empty() && only.empty() && fs::is_directory("tools/levels"))
    reportPath = "tools/levels/difficulty_report.txt";

  std::vector<CategoryArt> arts;
  try {
    for (const CategoryArt& a : AllCategoryArt())
      if (only.empty() || a.name == only) arts.push_back(a);
  } catch (const std::exception& e) {
    std::cerr << "tw_levels: " << e.what() << "\n";
    return 1;
  }
  if (arts.empty()) {
    std::cerr << "tw_levels: no category " << only << "\n";
    return 2;
  }

  // Sized before the workers start and never resized, so each thread can write its own slots
  // without a lock, and the results stay in catalog order whichever thread finishes first.
  std::vector<CategoryResult> results(arts.size());
  std::vector<std::thread> pool;
  for (unsigned w = 0; w < threads; ++w)
    pool.emplace_back([&, w] {
      // Worker w takes every `threads`-th category: with 17 categories and 8 threads, worker 0
      // builds 0, 8 and 16. Surplus workers find nothing to do and end at once.
      for (size_t c = w; c < arts.size(); c += threads)
        results[c] = BuildCategory(arts[c], CategorySeed(arts[c].name));
    });
  for (std::thread& t : pool) t.join();
  // All categories are checked before anything is written, so a failed generation leaves the
  // existing files untouched.
  for (const CategoryResult& r : results)
    if (!r.error.empty()) {
      std::cerr << "tw_levels: " << r.error << "\n";
      return 1;
    }

  if (preview)
    for (const CategoryResult& c : results)
      for (size_t i = 0; i < c.levels.size(); ++i) {
        const LevelResult& r = c.levels[i];
        std::cout << c.name << " level " << i + 1 << ": " << r.tiles.size() << " tiles, "
                  << r.design.layout.layers.size() << " layers, " << r.design.motif << " "
                  << r.design.width << "x" << r.design.height << " "
                  << (r.design.layout.layers.size() > 1 ? r.design.recipe : std::string("flat"))
                  << ", clear " << Fixed(r.solution.clearRate, 3) << "\n"
                  << Preview(r);
      }

  if (!outDir.empty()) {
    const fs::path root(outDir);
    bool ok = true;
    // The catalog and the price list describe all categories, so a run limited to one must not
    // overwrite them.
    if (only.empty()) ok = WriteFile(root / "Gamedata" / "GameData.json", CatalogJson(arts)) && ok;
    if (only.empty()) ok = WriteFile(root / "Gamedata" / "CategoryPrices.json", CategoryPricesJson(arts)) && ok;
    for (const CategoryResult& c : results) {
      const fs::path dir = root / "Categories" / c.name;
      // WriteFile stands to the left of `&& ok` so that it runs even after an earlier failure, and
      // every file that cannot be written is reported.
      ok = WriteFile(dir / "Json" / (c.name + ".json"), CategoryJson(kLevelsPerCategory)) && ok;
      for (size_t i = 0; i < c.levels.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        ok = WriteFile(dir / "Levels" / ("level_" + n + ".json"), LayoutJson(c.levels[i])) && ok;
        ok = WriteFile(dir / "Solution" / (c.name + "_" + n + "_0.txt"), SolutionJson(c.levels[i])) && ok;
      }
    }
    if (!ok) return 1;
  }
  // Reached only when the assets, if asked for, were all written, so the report does not run ahead
  // of them.
  if (!reportPath.empty() && !WriteFile(reportPath, Report(results))) return 1;
  std::cout << "tw_levels: " << results.size() << " categories"
            << (outDir.empty() ? " generated" : " written under " + outDir)
            << (reportPath.empty() ? "" : ", report " + reportPath) << "\n";
  return 0;
}
