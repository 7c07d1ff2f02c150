#pragma once
// The price in coins of each lockable category, read at start from the catalog's price table
// ("Gamedata/CategoryPrices": a JSON object of category name -> price). A category without a usable price
// can never be bought: it stays locked rather than opening for free.
#include <string>

#include "platform/SceneObject.h"

namespace tw {

class Resources;

class CategoriesCoinsUnlock : public SceneObject {
 public:
  // Loads the prices from resources (nullptr: no prices at all).
  explicit CategoriesCoinsUnlock(const Resources* resources, std::string name = "CategoriesCoinsUnlock");
  ~CategoriesCoinsUnlock() override;

  // The first table created; later ones leave it unchanged.
  static CategoriesCoinsUnlock* instance;
  static CategoriesCoinsUnlock* Instance() { return instance; }

  static constexpr const char* kPricesPath = "Gamedata/CategoryPrices";
  static constexpr int kNoPrice = -1;

  int lettersCoins = kNoPrice;
  int ancestralCoins = kNoPrice;
  int scienceCoins = kNoPrice;
  int cosmosCoins = kNoPrice;
  int currencyCoins = kNoPrice;
  int natureCoins = kNoPrice;
  int zodiacCoins = kNoPrice;
  int alohaCoins = kNoPrice;
  int magicCoins = kNoPrice;
  int socialCoins = kNoPrice;
  int musicCoins = kNoPrice;
  int numbersCoins = kNoPrice;
  int atlantisCoins = kNoPrice;
  int monumentsCoins = kNoPrice;
  int technolgyCoins = kNoPrice;
  int tribalCoins = kNoPrice;

  // Fills the fields from the price table. Logs the file when it is missing or malformed, every entry it
  // cannot use, and once each lockable category left without a price.
  void Load(const Resources& resources);

  // The price of the named category; kNoPrice for a name without a price field or without a price.
  int GetCategoryCoins(const std::string& name) const;
  bool HasPrice(const std::string& name) const { return GetCategoryCoins(name) >= 0; }

 private:
  int* Field(const std::string& name);
};

}  // namespace tw
