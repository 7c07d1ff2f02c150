#include "progress/Wallet.h"

#include <algorithm>
#include <limits>

#include "platform/Preferences.h"
#include "platform/StoredInt.h"

namespace tw::wallet {

int Count(Preferences* prefs, const std::string& key) {
  return prefs ? ReadIntInRange(*prefs, key, 0, std::numeric_limits<int>::max()) : 0;
}

int Add(Preferences* prefs, const std::string& key, int amount) {
  if (!prefs) return 0;
  const int now = Count(prefs, key);
  // A count near the top of the range stays there rather than wrapping round to a negative one.
  const int next = amount > std::numeric_limits<int>::max() - now ? std::numeric_limits<int>::max()
                                                                  : now + std::max(0, amount);
  prefs->SetInt(key, next);
  return next;
}

bool Spend(Preferences* prefs, const std::string& key, int amount) {
  if (!prefs || amount < 0) return false;
  const int now = Count(prefs, key);
  if (now < amount) return false;
  prefs->SetInt(key, now - amount);
  return true;
}

}  // namespace tw::wallet
