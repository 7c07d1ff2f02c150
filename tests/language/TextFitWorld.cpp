#include "language/TextFitWorld.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "language/ContrastCheck.h"
#include "language/LanguageManager.h"
#include "language/TextKeys.h"
#include "look/TextForms.h"
#include "platform/base/Utf8Case.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace tw::test {
namespace {

// ASCII letters and every byte of a multi-byte character (the accented letters of our languages).
constexpr float kNeighbourShare = 0.8f;

// ASCII letters and every byte of a multi-byte character (the accented letters of our languages).
bool LetterByte(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80; }

// Length of a fixed format at `at`: "<sprite=N>", an "x" that stands before a count (" x 2", " x2"), or
// the dash that stands for a time not yet set.
size_t FixedFormatAt(const std::string& text, size_t at) {
  if (text.compare(at, 3, "\u2013") == 0) return 3;
  if (text.compare(at, 8, "<sprite=") == 0) {
    size_t j = at + 8;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    if (j > at + 8 && j < text.size() && text[j] == '>') return j + 1 - at;
  }
  if (text[at] == 'x' && (at == 0 || text[at - 1] == ' ')) {
    size_t j = at + 1;
    while (j < text.size() && text[j] == ' ') ++j;
    if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) return 1;
  }
  return 0;
}

// When measured is false the label had no laid-out lines, and rect means nothing.
struct TextBox {
  Rect rect;
  bool measured = false;
};

// The rectangle the label's text takes when drawn (its lines as laid out, measured again with the font),
// and what is wrong with it in its own box.
TextBox MeasureText(const Label& label, const WidgetPlacement& at, const TextMetrics& fonts, std::string& problem) {
  const float size = label.FittedFontSize();
  const std::vector<Label::Line>& lines = label.LaidOutLines();
  if (size <= 0 || lines.empty()) return {};
  float widest = 0;
  for (const Label::Line& line : lines) {
    float width = 0;
    // A run with a sprite has no letters to measure, so it keeps the width the layout gave it.
    for (const Label::Run& run : line.runs)
      width += run.sprite >= 0 ? run.width : fonts.Width(run.text, label.font, size, label.bold);
    widest = std::max(widest, width);
  }
  const float height =
      static_cast<float>(lines.size()) * fonts.LineHeight(label.font, size, label.bold) * label.lineSpacing;
  const Rect box = at.rect;
  constexpr float kSlack = 1;  // rounding of pixel sizes
  if (widest > box.w + kSlack || height > box.h + kSlack)
    problem = "does not fit its box (" + std::to_string(std::lround(widest)) + " x " +
              std::to_string(std::lround(height)) + " in " + std::to_string(std::lround(box.w)) + " x " +
              std::to_string(std::lround(box.h)) + " at size " + std::to_string(std::lround(size)) + ")";
  // Cut to the box, so text that is too large is reported once as such and not again as leaving
  // the panel or covering a neighbour.
  Rect r{box.x, box.y, std::min(widest, box.w), std::min(height, box.h)};
  // Left and top need no shift. Text 120 wide in a box 200 wide at x 100 starts at 140 when
  // centred and at 180 when aligned right.
  if (label.align == TextAlign::Center) r.x += (box.w - r.w) / 2;
  else if (label.align == TextAlign::Right) r.x += box.w - r.w;
  if (label.verticalAlign == VerticalAlign::Middle) r.y += (box.h - r.h) / 2;
  else if (label.verticalAlign == VerticalAlign::Bottom) r.y += box.h - r.h;
  return {r, true};
}

bool Inside(const Rect& inner, const Rect& outer, float slack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
         inner.y + inner.h <= outer.y + outer.h + slack;
}

// Rectangles that lie apart give a negative width or height. Both must exceed the slack: with a
// slack of 2, spans 0 to 100 and 98 to 200 share exactly 2 and do not count.
bool Overlap(const Rect& a, const Rect& b, float slack) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > slack && h > slack;
}

// The part of a line box that letters cover: a line's height holds the font's ascent, descent and gap,
// and stacked captions may share that margin.
Rect Ink(Rect r, float fontSize) {
  const float inset = std::min(r.h / 4, fontSize * 0.2f);
  return {r.x, r.y + inset, r.w, r.h - 2 * inset};
}

// The nearest panel around a widget, else the page (the canvas's child) it is on.
const SceneObject* Scope(const Widget& w, const Panel** panel) {
  *panel = nullptr;
  // A widget directly on the canvas is its own page: the walk starts at its parent, the canvas,
  // and ends there.
  const SceneObject* page = &w;
  for (const SceneObject* p = w.Parent(); p; p = p->Parent()) {
    // A panel without a panelObject has no box to check against, so the walk goes on past it.
    if (const auto* asPanel = dynamic_cast<const Panel*>(p); asPanel && asPanel->panelObject) {
      *panel = asPanel;
      // The panel becomes the scope, so its labels are not compared with those of the page it
      // covers.
      return p;
    }
    if (p->Parent() && dynamic_cast<const Canvas*>(p->Parent())) page = p;
    if (dynamic_cast<const Canvas*>(p)) break;
  }
  return page;
}

}  // namespace

bool MadeOfStoreTexts(const std::string& text, const std::vector<std::string>& pieces) {
  const size_t n = text.size();
  std::vector<bool> reach(n + 1, false);
  reach[0] = true;
  // The bytes of a no-break space are above ASCII too, but it parts words, as a space does.
  auto noBreakAt = [&](size_t i) {
    return (text.compare(i, 2, "\xC2\xA0") == 0) || (i > 0 && text.compare(i - 1, 2, "\xC2\xA0") == 0);
  };
  auto letterAt = [&](size_t i) {
    return i < n && LetterByte(static_cast<unsigned char>(text[i])) && !noBreakAt(i);
  };
  for (size_t i = 0; i < n; ++i) {
    if (!reach[i]) continue;
    if (!letterAt(i)) reach[i + 1] = true;
    if (const size_t f = FixedFormatAt(text, i)) reach[i + f] = true;
    for (const std::string& p : pieces) {
      if (p.empty() || text.compare(i, p.size(), p) != 0) continue;
      const bool startsWord = !letterAt(i) || i == 0 || !letterAt(i - 1);
      const bool endsWord = !letterAt(i + p.size() - 1) || !letterAt(i + p.size());
      if (startsWord && endsWord) reach[i + p.size()] = true;
    }
  }
  return reach[n];
}

std::vector<std::string> StorePieces(const PageTexts& texts) {
  std::set<std::string> out;
  std::vector<std::string> forms;
  for (const TextKey& key : TextKeys()) {
    for (const auto& [selector, form] : FormsOf(texts.*key.field)) {
      // Lists of names, such as the months as dates read them, are joined by "|" too.
      for (size_t start = 0, bar = 0; bar != std::string::npos; start = bar + 1) {
        bar = form.find('|', start);
        forms.push_back(form.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
      }
    }
  }
  for (const std::string& text : forms) {
    for (const std::string& form : {text, UpperCase(text)}) {
      size_t start = 0;
      while (start <= form.size()) {
        const size_t open = form.find('<', start);
        const size_t close = open == std::string::npos ? open : form.find('>', open);
        const size_t end = close == std::string::npos ? form.size() : open;
        if (end > start) out.insert(form.substr(start, end - start));
        if (close == std::string::npos) break;
        start = close + 1;
      }
    }
  }
  return {out.begin(), out.end()};
}

// The fonts must be in place before the resize, which lays the page out and sets their pixel
// scale.
TextFitGame::TextFitGame(int width, int height) {
  canvas->SetTextMetrics(&fonts);
  canvas->SetImages(&images);
  Resize(width, height);
}

TextFitGame::~TextFitGame() = default;

void TextFitGame::ReadContrast() {
  display_ = SdlDisplay::OpenHeadless(width_, height_, images, &resources);
  ASSERT_TRUE(display_) << "no headless display";
}

// A disabled button's caption is greyed on purpose, as is one faded to show that it is not available now
// (a reward day not yet open, or taken); everything else a player reads must stand out.
bool OnDisabledButton(const Label& label, bool& onButton) {
  onButton = false;
  for (const SceneObject* p = label.Parent(); p; p = p->Parent())
    if (const auto* b = dynamic_cast<const Button*>(p)) {
      onButton = true;
      return !b->interactable || label.color.a <= 0.5f;
    }
  return false;
}

void TextFitGame::CheckContrast(const std::string& who, const Label& label, const WidgetPlacement& at, Rect textBox) {
  bool onButton = false;
  if (OnDisabledButton(label, onButton)) return;
  // What an open panel dims behind it is not there to be read.
  if (const Panel* top = canvas->TopmostPanel()) {
    bool inside = false;
    for (const SceneObject* p = label.Parent(); p && !inside; p = p->Parent()) inside = p == top;
    if (!inside) return;
  }
  const float scale = canvas->Space().scale;
  const Rect px{textBox.x * scale, textBox.y * scale, textBox.w * scale, textBox.h * scale};
  Color drawn = label.color;
  drawn.a *= at.alpha;
  const ContrastReading r = test::ReadContrast(pixels_, width_, height_, px, drawn);
  if (!r.inked) return;  // covered by something drawn over it: another check's business
  const float size = label.FittedFontSize() * scale;
  const double need = NeededContrast(size, label.bold, onButton);
  if (r.ratio + 1e-6 < need) {
    char line[160];
    std::snprintf(line, sizeof line, "reads %.2f:1 against (%.2f, %.2f, %.2f) at %.0f px, needs %.1f:1", r.ratio,
                  r.behind.r, r.behind.g, r.behind.b, size, need);
    problems.push_back(who + line);
  }
}

void TextFitGame::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  if (display_) display_->Resize(width, height);
  InputEvent e{};
  e.type = InputEvent::Type::Resize;
  e.width = width;
  e.height = height;
  world->Step(kFrame, {e});
  camera->SetViewport(static_cast<float>(width), static_cast<float>(height));
  fonts.SetPixelScale(canvas->Space().scale);
  Seconds(0.5f);
}

void TextFitGame::Language(const std::string& language) {
  // A failed ASSERT leaves only this helper; the calling test goes on in the language it had.
  ASSERT_TRUE(shell->language->SetLanguageAction(language));
  Frames(2);
}

bool TextFitGame::Press(const std::string& path, float settle) {
  auto* widget = dynamic_cast<Widget*>(world->Root().Find(path));
  if (!widget) return false;
  for (const auto& [w, at] : canvas->VisibleWidgets()) {
    if (w != widget) continue;
    const Vec2 centre{at.rect.x + at.rect.w / 2, at.rect.y + at.rect.h / 2};
    // A widget can be listed as visible while its centre is clipped away, for instance in a
    // scrolled list; a tap there would not land on it.
    if (!at.Visible(centre)) return false;
    world->Step(kFrame, TapAt(*canvas, centre));
    Seconds(settle);
    return true;
  }
  return false;
}

bool TextFitGame::Back(float settle) {
  const bool done = shell->Back();
  Seconds(settle);
  return done;
}

void TextFitGame::Check(const std::string& where) {
  draws_.Clear();
  world->CollectDraws(draws_);  // lays every label out at the size it is drawn
  if (display_) {
    display_->Render(draws_, *camera, Color{0, 0, 0, 1});
    pixels_ = display_->Pixels();
  }
  const std::vector<std::string> pieces = StorePieces(shell->texts);
  const std::string language = shell->language->currentLanguage;
  std::map<const Widget*, WidgetPlacement> placed;
  const auto visible = canvas->VisibleWidgets();
  for (const auto& [w, at] : visible) placed[w] = at;

  struct Shown {
    const Label* label;
    Rect text;
    const SceneObject* scope;
  };
  std::vector<Shown> shown;
  for (const auto& [w, at] : visible) {
    const auto* label = dynamic_cast<const Label*>(w);
    if (!label || label->text.empty() || at.rect.w <= 0 || at.rect.h <= 0) continue;
    const std::string who = where + ", " + language + ": " + label->PathName() + " \"" + label->text + "\" ";
    if (!MadeOfStoreTexts(label->text, pieces)) problems.push_back(who + "is not a text of the language store");
    std::string problem;
    const TextBox box = MeasureText(*label, at, fonts, problem);
    if (!problem.empty()) problems.push_back(who + problem);
    if (!box.measured) continue;
    // Text scrolled out of its list is not on screen.
    if (at.clip.w >= 0 && !Overlap(box.rect, at.clip, 0)) continue;
    const Panel* panel = nullptr;
    const SceneObject* scope = Scope(*label, &panel);
    if (panel) {
      const auto it = placed.find(panel->panelObject);
      if (it != placed.end() && !Inside(box.rect, it->second.rect, 2))
        problems.push_back(who + "leaves the box of " + panel->PathName());
    }
    shown.push_back({label, Ink(box.rect, label->FittedFontSize()), scope});
    if (display_) CheckContrast(who, *label, at, shown.back().text);
  }
  // A label that shrinks to fit keeps at least 80 % of the size its neighbours of the same role are drawn at
  // (the same page or panel, the same designed size and weight); below that it wants a shorter text or more
  // room.
  for (size_t i = 0; i < shown.size(); ++i) {
    const Label& a = *shown[i].label;
    for (size_t j = 0; j < shown.size(); ++j) {
      const Label& b = *shown[j].label;
      if (i == j || shown[i].scope != shown[j].scope || a.fontSize != b.fontSize || a.bold != b.bold) continue;
      if (a.FittedFontSize() < kNeighbourShare * b.FittedFontSize()) {
        problems.push_back(where + ", " + language + ": " + a.PathName() + " \"" + a.text + "\" is drawn at " +
                           std::to_string(std::lround(100 * a.FittedFontSize() / b.FittedFontSize())) +
                           " % of the size of " + b.PathName() + " \"" + b.text + "\"");
        break;
      }
    }
  }
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j)
      if (shown[i].scope == shown[j].scope && Overlap(shown[i].text, shown[j].text, 2))
        problems.push_back(where + ", " + language + ": " + shown[i].label->PathName() + " \"" +
                           shown[i].label->text + "\" overlaps " + shown[j].label->PathName() + " \"" +
                           shown[j].label->text + "\"");
}

}  // namespace tw::test
