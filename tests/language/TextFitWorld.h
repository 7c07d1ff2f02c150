#pragma once
// The whole game at a window size with the real fonts, and the checks a page must pass in every language:
// each label shows texts of the text store (or numbers, times and fixed formats), its text fits its box at
// the size it is drawn, stays inside its panel's box, and no two labels of one page or panel overlap.
#include <memory>
#include <string>
#include <vector>

#include "flow/FlowWorld.h"
#include "platform/DrawList.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlFonts.h"
#include "look/PageTexts.h"

namespace tw::test {

// Whether a label's text is made of the given texts of the store, numbers, punctuation and the fixed
// formats (" x 2", "<sprite=0>"). A text of the store must stand as a whole word where it starts or ends
// in a letter, so no hard-coded word passes as pieces of shorter ones.
bool MadeOfStoreTexts(const std::string& text, const std::vector<std::string>& pieces);
// Every text of the store in the forms a page shows it: as written, in capitals, and the parts around
// the placeholders ("<coins>") that pages fill in.
std::vector<std::string> StorePieces(const PageTexts& texts);

struct TextFitGame : FlowGame {
  SdlFonts fonts{&resources};  // the fonts exactly as the game draws with them
  std::vector<std::string> problems;

  TextFitGame(int width, int height);
  ~TextFitGame();
  void Resize(int width, int height);
  // From now on Check also draws the frame headless and reads every label's contrast against the pixels
  // behind its letters (the display is made at the current size).
  void ReadContrast();
  void Language(const std::string& language);
  // Draws a frame and checks every visible label; the problems found are kept with `where`.
  void Check(const std::string& where);
  // Taps the centre of the visible widget at the path, then lets panels grow in; false when not visible.
  bool Press(const std::string& path, float settle = 1.2f);
  bool Back(float settle = 1.2f);

 private:
  void CheckContrast(const std::string& where, const Label& label, const WidgetPlacement& at, Rect textBox);

  DrawList draws_;
  std::unique_ptr<SdlDisplay> display_;
  std::vector<uint32_t> pixels_;
  int width_ = 0, height_ = 0;
};

}  // namespace tw::test
