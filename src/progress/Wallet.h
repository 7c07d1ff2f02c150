#pragma once
// The player's wallet: the preferences "Coins", "Hint" and "Shuffle" (0 when absent), and the prices and
// payouts of the booster panels and the store. Every change reads the stored value, adds or subtracts and
// writes it back (no cached copy); no rule takes a counter below 0.
#include <string>

namespace tw {

class Preferences;

struct WalletPrices {
  static constexpr int kBoosterCoins = 30;    // one hint or one shuffle for coins
  static constexpr int kBoosterAdReward = 1;  // hints or shuffles for one advertisement
  static constexpr int kStoreAdCoins = 40;    // the store's free coins for one advertisement
};

namespace wallet {

constexpr const char* kCoins = "Coins";
constexpr const char* kHint = "Hint";
constexpr const char* kShuffle = "Shuffle";

// The stored count (0 without a store or when absent). A count a hand-edited file left negative, or stored as
// another type, is mended once with a log line (see ReadIntInRange).
int Count(Preferences* prefs, const std::string& key);
// Adds amount (0 or more) and returns the new count.
int Add(Preferences* prefs, const std::string& key, int amount);
// Takes amount off when the count covers it; false, and nothing changes, when it does not.
bool Spend(Preferences* prefs, const std::string& key, int amount);

}  // namespace wallet
}  // namespace tw
