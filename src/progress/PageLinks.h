#pragma once
// What the category and level pages ask of the layers above them: navigation, the store, the texts, the
// coin label and the music. The shell implements it (shell/ShellLinks.h); every operation is pure, so a
// wiring that forgets one does not build.
namespace tw {

class PageLinks {
 public:
  virtual void NextPage() = 0;  // on to the next page (categories -> levels -> game)
  virtual void Back() = 0;      // back to the previous page
  virtual void OpenStore() = 0;
  // Re-applies every text; the shell's applier rebuilds whichever list page is shown.
  virtual void ApplyTexts() = 0;
  virtual void RefreshCoins() = 0;   // the coin label, after the balance changed
  virtual void PlayMenuMusic() = 0;  // the menu music, unless something is playing already

 protected:
  ~PageLinks() = default;
};

}  // namespace tw
