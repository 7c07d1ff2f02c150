/*
 * Decides which widget the keys act on and moves that focus. Tab, Arrow and the Enter and Space
 * branch call Sync first, so panels opened or closed since the last call are taken into account
 * before the focus is read. Candidates gathers the reachable widgets, ReadingOrder or
 * NearestInDirection picks among them, and Set stores the choice and scrolls it into view. focus_
 * is only a remembered widget; Current tests whether it can be used now.
 */
#include "platform/ui/KeyboardFocus.h"

#include <algorithm>
#include <unordered_map>

#include "platform/ui/Canvas.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollList.h"

namespace tw {
namespace {

bool Within(const SceneObject& object, const SceneObject& ancestor) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (o == &ancestor) return true;
  return false;
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

bool KeyboardFocus::Takes(const Widget& widget) const {
  if (!widget.TakesKeyFocus()) return false;
  // One unfocusable ancestor is enough to bar everything inside it.
  for (const SceneObject* o = &widget; o && o != &canvas_; o = o->Parent())
    if (const Widget* w = o->AsWidget(); w && !w->focusable) return false;
  return true;
}

Widget* KeyboardFocus::Current() const {
  Widget* w = focus_.Get();
  if (!w) {
    focus_.Set(nullptr);  // shown again later, it does not take the focus back
    return nullptr;
  }
  // From here on focus_ is kept although null is returned: a widget that is only covered by a
  // panel or faded out is current again once that ends.
  if (w->GetCanvas() != &canvas_ || !Takes(*w)) return nullptr;
  if (canvas_.PlacementOf(*w).alpha <= 0.001f) return nullptr;
  if (!canvas_.ActiveInHierarchy() || canvas_.CoveringPanel(*w)) return nullptr;
  return w;
}

void KeyboardFocus::Set(Widget* widget, bool showRing) {
  focus_.Set(widget);
  ringShown_ = showRing;
  if (showRing) ScrollIntoView();
}

void KeyboardFocus::ScrollIntoView() {
  Widget* widget = Current();
  // Into the view of every list around it, the innermost first (scrolling it moves the widget).
  for (SceneObject* p = widget ? widget->Parent() : nullptr; p && p != &canvas_; p = p->Parent())
    if (auto* list = dynamic_cast<ScrollList*>(p))
      list->ScrollToShow(canvas_.PlacementOf(*widget).rect, kFocusRingReach + 8);
}

std::vector<FocusCandidate> KeyboardFocus::Candidates() const {
  const Panel* top = canvas_.TopmostPanel();
  std::unordered_map<const Widget*, Rect> viewports;
  std::vector<FocusCandidate> out;
  for (const auto& [w, at] : canvas_.VisibleWidgets()) {
    // Recorded before the filter below, since a list need not take the focus itself. A list has to
    // come before its contents in this walk, or the lookup below would insert a default Rect for
    // it.
    if (dynamic_cast<const ScrollList*>(w)) viewports[w] = at.rect;
    if (!Takes(*w) || (top && !Within(*w, *top))) continue;
    FocusCandidate c{w, at.rect, {}};
    for (SceneObject* p = w->Parent(); p && p != &canvas_; p = p->Parent())
      if (auto* list = dynamic_cast<const ScrollList*>(p))
        c.groups.insert(c.groups.begin(), {list, viewports[list]});
    // Clipped away for good (not just scrolled out of a list's view): nothing to see there.
    if (c.groups.empty() && at.clip.w >= 0 && !Overlaps(at.rect, at.clip)) continue;
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<Widget*> KeyboardFocus::Order() const { return ReadingOrder(Candidates()); }

void KeyboardFocus::PointerPressed(Widget* target) {
  ringShown_ = false;
  if (target && Takes(*target)) focus_.Set(target);
}

bool KeyboardFocus::HandleKey(const InputEvent& event) {
  if (event.type != InputEvent::Type::KeyDown || event.ctrl) return false;
  switch (event.key) {
    case Key::Tab: return Tab(event.shift ? -1 : 1);
    case Key::Left: return Arrow({-1, 0});
    case Key::Right: return Arrow({1, 0});
    case Key::Up: return Arrow({0, -1});
    case Key::Down: return Arrow({0, 1});
    case Key::Enter:
    case Key::Space: {
      Sync();
      Widget* w = ringShown_ ? Current() : nullptr;
      // Space without a ring stays unused, as only Enter falls back to the default button.
      if (!w && event.key == Key::Enter) w = DefaultButton();
      if (!w) return false;
      w->Activate();  // may open or close panels, or destroy the widget itself
      Sync();
      return true;
    }
    default: return false;
  }
}

Widget* KeyboardFocus::DefaultButton() const {
  const Panel* top = canvas_.TopmostPanel();
  Widget* w = top ? top->defaultButton : nullptr;
  if (!w || !Within(*w, *top) || !w->ActiveInHierarchy() || !Takes(*w)) return nullptr;
  return canvas_.PlacementOf(*w).alpha > 0.001f ? w : nullptr;
}

bool KeyboardFocus::Tab(int delta) {
  Sync();
  const std::vector<Widget*> order = Order();
  if (order.empty()) return false;
  Widget* current = Current();
  auto at = std::find(order.begin(), order.end(), current);
  Widget* next = delta > 0 ? order.front() : order.back();
  if (current && at != order.end()) {
    // Adding n keeps the remainder from going negative: from index 0 of 4, Shift+Tab gives (0 - 1
    // + 4) % 4 = 3.
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    // The first key only shows where the focus is.
    next = ringShown_ ? order[static_cast<size_t>(((at - order.begin()) + delta + n) % n)] : current;
  }
  Set(next, true);
  return true;
}

bool KeyboardFocus::Arrow(Vec2 direction) {
  Sync();
  const std::vector<FocusCandidate> candidates = Candidates();
  if (candidates.empty()) return false;
  Widget* current = Current();
  auto at = std::find_if(candidates.begin(), candidates.end(),
                         [current](const FocusCandidate& c) { return c.widget == current; });
  if (!current || at == candidates.end()) {
    Set(ReadingOrder(candidates).front(), true);
    return true;
  }
  if (!ringShown_) {
    Set(current, true);
    return true;
  }
  // The widget gets the first chance at left and right; the focus moves on only if KeyStep
  // declines.
  if (direction.x != 0 && current->KeyStep(direction.x > 0 ? 1 : -1)) return true;
  std::vector<Rect> rects;
  rects.reserve(candidates.size());
  for (const FocusCandidate& c : candidates) rects.push_back(c.rect);
  const int next = NearestInDirection(rects, static_cast<int>(at - candidates.begin()), direction);
  Set(next >= 0 ? candidates[static_cast<size_t>(next)].widget : current, true);  // at an edge it stays
  return true;
}

// Compares the remembered panels_ with those open now. Closed ones are handled first, so a panel
// that replaces another in the same pass remembers the focus that was just given back. With no
// panel opened or closed, the focus stays as it is.
void KeyboardFocus::Sync() {
  if (!focus_.Get()) focus_.Set(nullptr);  // gone: shown again later, it does not take the focus back
  const std::vector<Panel*> open = canvas_.OpenPanels();
  auto isOpen = [&open](Widget* p) { return p && std::find(open.begin(), open.end(), p) != open.end(); };

  // Closed panels: the topmost gives the focus back; one closed below another hands its way back upward.
  bool restore = false;
  HeldWidget back;
  for (size_t i = 0; i < panels_.size();) {
    if (isOpen(panels_[i].panel.Get())) {
      ++i;
      continue;
    }
    if (i + 1 < panels_.size()) {
      // If A remembers widget P and B above it remembers a button in A, closing A makes B remember
      // P. Closing both at once also ends at P, as A is removed first.
      panels_[i + 1].before = panels_[i].before;
    } else {
      back = panels_[i].before;
      restore = true;
    }
    panels_.erase(panels_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (restore) focus_ = back;

  // Newly opened panels, kept in painting order.
  std::vector<OpenedPanel> next;
  size_t k = 0;
  bool openedTop = false;
  for (size_t i = 0; i < open.size(); ++i) {
    if (k < panels_.size() && panels_[k].panel.Get() == open[i]) {
      next.push_back(panels_[k++]);
      continue;
    }
    OpenedPanel entry;
    entry.panel.Set(open[i]);
    if (k < panels_.size()) {
      // Opened under a panel that stays on top: it takes over that one's way back.
      entry.before = panels_[k].before;
      // The focus inside the upper panel stays. When that panel closes, its empty way back makes
      // the code below pick the first widget of the panel under it.
      panels_[k].before.Set(nullptr);
    } else {
      entry.before = focus_;
    }
    // Only the last index counts, since a panel opened beneath another must not pull the focus
    // away.
    openedTop = i + 1 == open.size();
    next.push_back(entry);
  }
  panels_ = std::move(next);

  // Also taken when the remembered widget is gone or cannot be used, so the focus falls to the
  // first in reading order.
  if (openedTop || (restore && !Current())) {
    const std::vector<Widget*> order = Order();
    focus_.Set(order.empty() ? nullptr : order.front());
  }
  if ((openedTop || restore) && ringShown_) ScrollIntoView();
}

}  // namespace tw
