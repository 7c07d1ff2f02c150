#pragma once
// What the category and level pages ask of the layers above them (navigation, store, texts, loading screen,
// coin label, music), as plain callbacks. An empty callback does nothing.
#include <functional>

namespace tw {

struct PageLinks {
  std::function<void()> nextPage;       // on to the next page (categories -> levels -> game)
  std::function<void()> back;           // back to the previous page
  std::function<void()> openStore;      // the store panel
  // Re-applies every text; it rebuilds whichever list page is shown. When empty, the page rebuilds itself.
  std::function<void()> applyTexts;
  std::function<void()> showLoading;    // the loading screen, when a level is chosen
  std::function<void()> refreshCoins;   // the coin label, after the balance changed
  std::function<void()> playMenuMusic;  // the menu music, unless something is playing already

  static void Run(const std::function<void()>& fn) {
    if (fn) fn();
  }
};

}  // namespace tw
