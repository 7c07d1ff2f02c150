#include <cmath>
#include <string>

#include "ArtTexts.h"
#include "Motif.h"
#include "nlohmann/json.hpp"

namespace tw::levels {
namespace {

CategoryArt LettersArt() {
  CategoryArt art;
  art.name = "Letters";
  for (char c = 'A'; c <= 'Y'; ++c) {
    const Bitmap g = Glyph(c);
    art.motifs.push_back({std::string(1, c), {g, Bold(g), Resample(Bold(g), 10, 10)}});
    art.order.push_back(std::string(1, c));
  }
  return art;
}

// Levels 1-9 show their digit, the later ones their own two-digit number.
CategoryArt NumbersArt() {
  CategoryArt art;
  art.name = "Numbers";
  for (int n = 1; n <= 25; ++n) {
    const std::string name = std::to_string(n);
    const Bitmap g = Glyph(name[0]);
    if (name.size() == 2) {
      const Bitmap b = Beside(g, Glyph(name[1]), 1);
      art.motifs.push_back({name, {b, Resample(b, 11, 10)}});
    } else {
      art.motifs.push_back({name, {g, Bold(g), Resample(Bold(g), 10, 10)}});
    }
    art.order.push_back(name);
  }
  return art;
}

// The runes are thin staves; a bold form lets them fill the larger boards.
CategoryArt WithBoldRunes(CategoryArt art) {
  for (Motif& m : art.motifs) {
    const Bitmap first = m.forms.front();
    if (first.w <= 6) m.forms.push_back(Bold(first));
  }
  return art;
}

}  // namespace

const std::vector<CategoryArt>& AllCategoryArt() {
  static const std::vector<CategoryArt> all = [] {
    std::vector<CategoryArt> v;
    v.push_back(ParseArt("Welcome", kArtWelcome));
    v.push_back(LettersArt());
    v.push_back(ParseArt("Magic", kArtMagic));
    v.push_back(ParseArt("Atlantis", kArtAtlantis));
    v.push_back(NumbersArt());
    v.push_back(ParseArt("Nature", kArtNature));
    v.push_back(ParseArt("Science", kArtScience));
    v.push_back(ParseArt("Cosmos", kArtCosmos));
    v.push_back(ParseArt("Music", kArtMusic));
    v.push_back(ParseArt("Aloha", kArtAloha));
    v.push_back(ParseArt("Zodiac", kArtZodiac));
    v.push_back(WithBoldRunes(ParseArt("Ancestral", kArtAncestral)));
    v.push_back(ParseArt("Currency", kArtCurrency));
    v.push_back(ParseArt("Social", kArtSocial));
    v.push_back(ParseArt("Monuments", kArtMonuments));
    v.push_back(ParseArt("Technology", kArtTechnology));
    v.push_back(ParseArt("Tribal", kArtTribal));
    return v;
  }();
  return all;
}

// The categories the game opens from the start; every other one is bought with coins.
bool OpenFromStart(const std::string& name) {
  return name == "Welcome" || name == "Letters" || name == "Magic" || name == "Atlantis";
}

// A player earns about 10 coins a level (two stars at 5 coins each). The locked categories' prices rise in
// catalog order from what 10 levels earn to what 15 levels earn.
std::string CategoryPricesJson(const std::vector<CategoryArt>& arts) {
  std::vector<std::string> locked;
  for (const CategoryArt& a : arts)
    if (!OpenFromStart(a.name)) locked.push_back(a.name);
  nlohmann::ordered_json prices = nlohmann::ordered_json::object();
  const double steps = locked.size() > 1 ? static_cast<double>(locked.size() - 1) : 1.0;
  for (size_t k = 0; k < locked.size(); ++k)
    prices[locked[k]] = static_cast<int>(std::lround(100.0 + 50.0 * static_cast<double>(k) / steps));
  return prices.dump(2) + "\n";
}

}  // namespace tw::levels
