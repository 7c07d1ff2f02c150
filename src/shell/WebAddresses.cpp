/*
 * Starts from the built-in addresses and lets non-empty stored preferences replace moreGames and
 * store; without preferences the defaults are returned.
 */
#include "shell/WebAddresses.h"

#include "platform/Preferences.h"

namespace tw {

WebAddresses GameWebAddresses(const Preferences* prefs) {
  WebAddresses out;
  if (!prefs) return out;
  for (auto [key, address] : {std::pair{"MoreGamesUrl", &out.moreGames}, std::pair{"StoreUrl", &out.store}}) {
    std::string stored = prefs->GetString(key, "");
    if (!stored.empty()) *address = std::move(stored);
  }
  return out;
}

}  // namespace tw
