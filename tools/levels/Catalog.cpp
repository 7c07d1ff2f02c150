#include <string>

#include "ArtTexts.h"
#include "Motif.h"

namespace tw::levels {
namespace {

CategoryArt LettersArt() {
  CategoryArt art;
  art.name = "Letters";
  for (char c = 'A'; c <= 'Y'; ++c) {
    art.motifs.push_back({std::string(1, c), Glyph(c)});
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
    Bitmap b = Glyph(name[0]);
    if (name.size() == 2) b = Beside(b, Glyph(name[1]), 1);
    art.motifs.push_back({name, b});
    art.order.push_back(name);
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
    v.push_back(ParseArt("Ancestral", kArtAncestral));
    v.push_back(ParseArt("Currency", kArtCurrency));
    v.push_back(ParseArt("Social", kArtSocial));
    v.push_back(ParseArt("Monuments", kArtMonuments));
    v.push_back(ParseArt("Technology", kArtTechnology));
    v.push_back(ParseArt("Tribal", kArtTribal));
    return v;
  }();
  return all;
}

}  // namespace tw::levels
