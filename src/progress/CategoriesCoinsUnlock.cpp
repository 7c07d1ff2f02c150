/*
 * Reads the category price table into one int field per category and answers price lookups by
 * name. Field maps a name to its member; Load writes through it and GetCategoryCoins reads through
 * it. Load first sets the fields to kNoPrice, then copies in each usable price, and last logs the
 * lockable categories that still have none.
 */
#include "progress/CategoriesCoinsUnlock.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/base/JsonText.h"
#include "progress/CategoryButton.h"

namespace tw {
namespace {

constexpr const char* kTag = "CategoriesCoinsUnlock";
constexpr size_t kMaxTableBytes = 64 * 1024;  // a handful of names; anything larger is not our table

}  // namespace

CategoriesCoinsUnlock* CategoriesCoinsUnlock::instance = nullptr;

CategoriesCoinsUnlock::CategoriesCoinsUnlock(const Resources* resources, std::string name)
    : SceneObject(std::move(name)) {
  if (!instance) instance = this;
  if (resources) {
    Load(*resources);
  } else {
    LogWarning(kTag, "no resources: every lockable category stays locked");
  }
}

CategoriesCoinsUnlock::~CategoriesCoinsUnlock() {
  // Destroying a later table leaves the first one registered. Once the first is gone, a surviving
  // table does not take its place; the next one constructed does.
  if (instance == this) instance = nullptr;
}

// Names match exactly, case included: "letters" gives nullptr.
int* CategoriesCoinsUnlock::Field(const std::string& name) {
  if (name == "Letters") return &lettersCoins;
  if (name == "Ancestral") return &ancestralCoins;
  if (name == "Science") return &scienceCoins;
  if (name == "Cosmos") return &cosmosCoins;
  if (name == "Currency") return &currencyCoins;
  if (name == "Nature") return &natureCoins;
  if (name == "Zodiac") return &zodiacCoins;
  if (name == "Aloha") return &alohaCoins;
  if (name == "Magic") return &magicCoins;
  if (name == "Social") return &socialCoins;
  if (name == "Music") return &musicCoins;
  if (name == "Numbers") return &numbersCoins;
  if (name == "Atlantis") return &atlantisCoins;
  if (name == "Monuments") return &monumentsCoins;
  if (name == "Technology") return &technolgyCoins;
  if (name == "Tribal") return &tribalCoins;
  return nullptr;
}

int CategoriesCoinsUnlock::GetCategoryCoins(const std::string& name) const {
  // The cast is needed because Field returns a writable pointer; nothing is written through it
  // here.
  const int* field = const_cast<CategoriesCoinsUnlock*>(this)->Field(name);
  return field ? *field : kNoPrice;
}

void CategoriesCoinsUnlock::Load(const Resources& resources) {
  static const char* const kNames[] = {"Letters", "Ancestral", "Science",  "Cosmos",    "Currency",   "Nature",
                                       "Zodiac",  "Aloha",     "Magic",    "Social",    "Music",      "Numbers",
                                       "Atlantis", "Monuments", "Technology", "Tribal"};
  // Clears old prices, so a repeated Load keeps none that the table has dropped. The pointer is
  // not tested: a name added to kNames needs its branch in Field too.
  for (const char* n : kNames) *Field(n) = kNoPrice;

  // Why each priced category has no usable price, for its one log line below.
  std::map<std::string, std::string> faults;
  const std::optional<std::string> text = resources.LoadText(kPricesPath);
  if (!text) {
    LogWarning(kTag, std::string("price table ") + kPricesPath + " is missing");
  } else if (text->size() > kMaxTableBytes) {
    LogWarning(kTag, std::string("price table ") + kPricesPath + " is too large");
  } else {
    // The last argument turns exceptions off: malformed text gives a discarded value, which fails
    // the object test below.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
      LogWarning(kTag, std::string("price table ") + kPricesPath + " is not a JSON object");
    } else {
      for (const auto& [name, value] : doc.items()) {
        int* field = Field(name);
        if (!field) {
          LogWarning(kTag, "price table: \"" + name + "\" is no lockable category; ignored");
          continue;
        }
        const std::optional<int> price = JsonInt32(value);
        if (!price) {
          // Kept for the loop at the end, so that the category gets one line with its reason.
          faults[name] = "is not a whole number";
        } else if (*price < 0) {
          // A price of 0 is accepted; -5 is refused and the field stays at kNoPrice.
          faults[name] = "is negative (" + std::to_string(*price) + ")";
        } else {
          *field = *price;
          faults.erase(name);
        }
      }
    }
  }
  for (const char* n : kNames) {
    // Categories open from the start need no price. If the whole table could not be read, faults
    // is empty and the others are reported as missing.
    if (CategoryButton::IsDefaultUnlocked(n) || *Field(n) != kNoPrice) continue;
    const auto fault = faults.find(n);
    LogWarning(kTag, std::string("the price of ") + n + " " + (fault != faults.end() ? fault->second : "is missing") +
                         ": it stays locked");
  }
}

}  // namespace tw
