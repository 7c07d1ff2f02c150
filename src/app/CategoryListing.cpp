/*
 * Follows the game's own data: the catalog names the categories, and each category's file is read
 * to count its levels. A category whose file cannot be loaded is listed with no levels.
 */
#include "app/CategoryListing.h"

#include <algorithm>

#include "platform/Resources.h"
#include "progress/DataController.h"
#include "progress/FileSystem.h"

namespace tw {

std::string CategoryListing(const Resources& resources) {
  FileSystem files;
  const std::string catalogPath = files.ReadGameFile();
  const auto catalog = resources.LoadText(catalogPath);
  if (!catalog) {
    return "Categories: the catalog " + catalogPath + " cannot be read under " + resources.Root().string() + "\n";
  }
  const std::vector<CategoryData> categories = ReadCategoryEntries(*catalog, "catalog " + catalogPath);
  size_t width = 0;
  for (const CategoryData& c : categories) width = std::max(width, c.name.size());
  std::string text = "Categories (--level CATEGORY N):\n";
  for (const CategoryData& c : categories) {
    const std::string path = files.GetCurrentCategoryJsonFile(c.name);
    const auto levels = resources.LoadText(path);
    const size_t count = levels ? ReadLevelEntries(*levels, "category file " + path).size() : 0;
    // Pads to the longest name plus two spaces: with names of 7 and 4 letters the shorter gets 5.
    // width is at least each name's size, so the subtraction cannot wrap.
    text += "  " + c.name + std::string(width - c.name.size() + 2, ' ');
    text += count == 0 ? "no levels" : count == 1 ? "level 1" : "levels 1-" + std::to_string(count);
    text += "\n";
  }
  return text;
}

}  // namespace tw
