#pragma once
// Every web page the game opens outside itself, in one place: the privacy policy, the terms of use, the
// maker's contact page, the store page that lists the maker's games and this game's own store page.
#include <string>

namespace tw {

class Preferences;

struct WebAddresses {
  std::string privacyPolicy = "https://tilewise.example.org/privacy";
  std::string termsOfUse = "https://tilewise.example.org/terms";
  std::string contact = "https://tilewise.example.org/contact";
  std::string moreGames = "https://tilewise.example.org/games";
  std::string store = "https://tilewise.example.org/store";
};

// The addresses in force: the two store pages can be replaced through the preferences "MoreGamesUrl" and
// "StoreUrl" (an empty value keeps the built-in one). Whoever opens one still checks it is a web address.
WebAddresses GameWebAddresses(const Preferences* prefs);

}  // namespace tw
