#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/FocusRing.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/TextInput.h"

namespace tw {
namespace {

// Order 2 starts at 2000000 and order -1 at -1000000, so canvases stay apart while each uses fewer
// than a million orders. sortingOrder has to stay within about 2147 either way for the product to
// fit a 32-bit int.
constexpr int kOrderSpan = 1000000;  // paint orders of one canvas: sortingOrder * kOrderSpan upward

bool Faint(float alpha) { return alpha <= 0.001f; }

// Visits the visible widgets below obj in painting order. Plain scene objects between widgets are transparent
// groups; a nested canvas paints itself.
template <class Fn>
void Walk(const SceneObject& obj, const WidgetPlacement& parent, Fn&& fn) {
  for (const auto& child : obj.Children()) {
    if (!child->ActiveSelf()) continue;
    Widget* w = child->AsWidget();
    if (!w) {
      Walk(*child, parent, fn);
      continue;
    }
    if (w->AsCanvas()) continue;
    const WidgetPlacement at = PlaceWidget(parent, *w);
    // Alpha multiplies down the tree, and a faint widget takes its whole subtree out of the walk.
    // A panel that has faded out therefore no longer counts as open.
    if (Faint(at.alpha)) continue;
    fn(*w, at);
    WidgetPlacement inner = at;
    // Only the copy handed to the children is narrowed; the widget itself keeps the clip it was
    // visited with.
    if (w->clipChildren) inner.clip = IntersectClips(at.clip, at.rect);
    Walk(*w, inner, fn);
  }
}

// Steps over plain scene objects and gives nullptr at the canvas, which is what ends the loops
// that climb from a widget.
Widget* ParentWidget(const Widget& w) {
  for (SceneObject* p = w.Parent(); p; p = p->Parent()) {
    Widget* pw = p->AsWidget();
    if (pw && pw->AsCanvas()) return nullptr;
    if (pw) return pw;
  }
  return nullptr;
}

// The search starts above w, so a scroll list that is itself the press target is not found as its
// own owner.
ScrollList* ScrollListAbove(Widget* w) {
  for (Widget* p = w ? ParentWidget(*w) : nullptr; p; p = ParentWidget(*p))
    if (auto* list = dynamic_cast<ScrollList*>(p)) return list;
  return nullptr;
}

bool Within(const SceneObject& object, const SceneObject& ancestor) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (o == &ancestor) return true;
  return false;
}

Panel* AsModalPanel(Widget& w) {
  Panel* panel = w.AsPanel();
  return panel && panel->modal ? panel : nullptr;
}

}  // namespace

WidgetPlacement PlaceWidget(const WidgetPlacement& parent, const Widget& w) {
  const Rect& L = parent.layout;
  const Vec2 amin{L.x + w.anchorMin.x * L.w, L.y + w.anchorMin.y * L.h};
  const Vec2 amax{L.x + w.anchorMax.x * L.w, L.y + w.anchorMax.y * L.h};
  // size is added to the span between the anchors. In a parent 1000 wide, anchors 0 and 1 with
  // size.x -32 give 968, while equal anchors give size.x itself; a negative result becomes 0.
  const float width = std::max(0.0f, amax.x - amin.x + w.size.x);
  const float height = std::max(0.0f, amax.y - amin.y + w.size.y);
  const Vec2 pivotAt = Vec2{amin.x + w.pivot.x * (amax.x - amin.x), amin.y + w.pivot.y * (amax.y - amin.y)} +
                       w.Offset();
  const Vec2 press = w.PressScale();
  const Vec2 k{w.localScale.x * press.x, w.localScale.y * press.y};

  WidgetPlacement at;
  at.layout = {pivotAt.x - w.pivot.x * width, pivotAt.y - w.pivot.y * height, width, height};
  // Scaling about the pivot: parent point = pivot + k * (point - pivot).
  at.scale = {parent.scale.x * k.x, parent.scale.y * k.y};
  // A layout point maps to origin + scale * point. With parent origin 0 and scale 1, a pivot at
  // 500 and k 0.95 give origin 25, and 25 + 0.95 * 500 is 500 again, so the pivot stays put while
  // the widget shrinks around it.
  at.origin = {parent.origin.x + parent.scale.x * pivotAt.x * (1 - k.x),
               parent.origin.y + parent.scale.y * pivotAt.y * (1 - k.y)};
  at.rect = {at.origin.x + at.scale.x * at.layout.x, at.origin.y + at.scale.y * at.layout.y,
             std::abs(at.scale.x) * width, std::abs(at.scale.y) * height};
  at.alpha = parent.alpha * w.alpha;
  at.clip = parent.clip;
  return at;
}

Canvas::Canvas(std::string name) : Widget(std::move(name)) {
  raycastTarget = false;
  WantUpdates();
}
Canvas::~Canvas() = default;

const TextMetrics& Canvas::Metrics() const {
  static const ApproxTextMetrics approx;
  return metrics_ ? *metrics_ : approx;
}

WidgetPlacement Canvas::RootPlacement() const {
  WidgetPlacement root;
  root.layout = root.rect = {0, 0, space_.size.x, space_.size.y};
  root.alpha = alpha;
  return root;
}

std::vector<std::pair<Widget*, WidgetPlacement>> Canvas::VisibleWidgets() const {
  std::vector<std::pair<Widget*, WidgetPlacement>> out;
  if (!ActiveInHierarchy() || Faint(alpha)) return out;
  Walk(*this, RootPlacement(), [&](Widget& w, const WidgetPlacement& at) { out.emplace_back(&w, at); });
  return out;
}

Widget* Canvas::HitTest(Vec2 p, Panel** topmost) const {
  Widget* hit = nullptr;        // the topmost hit of all
  Widget* hitInPanel = nullptr;  // the topmost hit inside the latest panel seen
  Panel* panel = nullptr;
  if (ActiveInHierarchy() && !Faint(alpha)) {
    Walk(*this, RootPlacement(), [&](Widget& w, const WidgetPlacement& at) {
      // Painting order: everything inside a panel comes after it, so a later panel starts afresh.
      if (Panel* found = AsModalPanel(w)) {
        panel = found;
        hitInPanel = nullptr;
      }
      if (w.raycastTarget && at.Visible(p)) {  // later ones paint over earlier ones
        hit = &w;
        if (panel && Within(w, *panel)) hitInPanel = &w;
      }
    });
  }
  if (topmost) *topmost = panel;
  Widget* found = panel ? hitInPanel : hit;
  // A press on a widget that is no control (beside a button on a panel's plate, on a bar) goes to the nearest
  // small control whose touch rectangle holds it. A press that reaches no widget at all is the board's: a
  // tile beside a button stays the tile's.
  if (!found) return nullptr;
  Widget* control = found;
  while (control && !control->Interactive()) control = control == panel ? nullptr : ParentWidget(*control);
  if (control && !dynamic_cast<ScrollList*>(control)) return found;
  // Only a control painted over what the press landed on: never one that something else covers there.
  Widget* near = nullptr;
  float nearest = 0;
  bool above = false;
  if (ActiveInHierarchy() && !Faint(alpha)) {
    Walk(*this, RootPlacement(), [&](Widget& w, const WidgetPlacement& at) {
      if (&w == found) above = true;
      if (!above || &w == found) return;
      if (!w.Interactive() || !w.raycastTarget || dynamic_cast<ScrollList*>(&w)) return;
      if (panel && !Within(w, *panel)) return;
      if (at.clip.w >= 0 && !at.clip.Contains(p)) return;
      if (!TouchRect(at).Contains(p)) return;
      const float dx = std::max({at.rect.x - p.x, 0.0f, p.x - (at.rect.x + at.rect.w)});
      const float dy = std::max({at.rect.y - p.y, 0.0f, p.y - (at.rect.y + at.rect.h)});
      const float d = dx * dx + dy * dy;
      if (!near || d < nearest) {
        near = &w;
        nearest = d;
      }
    });
  }
  return near ? near : found;
}

Rect Canvas::TouchRect(const WidgetPlacement& at) const {
  const float least = kMinTouchPx / space_.scale;
  Rect r = at.rect;
  if (r.w < least) {
    r.x -= (least - r.w) / 2;
    r.w = least;
  }
  if (r.h < least) {
    r.y -= (least - r.h) / 2;
    r.h = least;
  }
  return r;
}

Widget* Canvas::WidgetAt(Vec2 p) const { return HitTest(p, nullptr); }

bool Canvas::IsPointerOverWidget(Vec2 p) const {
  Panel* panel = nullptr;
  // HitTest runs before the right side of || is read, so panel is filled in by then.
  return HitTest(p, &panel) != nullptr || panel != nullptr;
}

std::vector<Panel*> Canvas::OpenPanels() const {
  std::vector<Panel*> out;
  if (!ActiveInHierarchy() || Faint(alpha)) return out;
  Walk(*this, RootPlacement(), [&](Widget& w, const WidgetPlacement&) {
    if (Panel* panel = AsModalPanel(w)) out.push_back(panel);
  });
  return out;
}

Panel* Canvas::TopmostPanel() const {
  const std::vector<Panel*> open = OpenPanels();
  return open.empty() ? nullptr : open.back();
}

Panel* Canvas::CoveringPanel(const Widget& widget) const {
  Panel* top = TopmostPanel();
  return top && !Within(widget, *top) ? top : nullptr;
}

bool Canvas::ShowsFocus(const Widget& widget) const {
  return Focused() == &widget || keyFocus_.RingOn(widget);
}

WidgetPlacement Canvas::PlacementOf(const Widget& widget) const {
  // Gathers the widgets from the inside out, then places them from the root inward, as Walk would.
  // Active state and alpha are not tested, so a hidden widget gets a placement too.
  std::vector<const Widget*> chain;
  for (const SceneObject* o = &widget; o && o != this; o = o->Parent())
    if (const Widget* w = o->AsWidget()) chain.push_back(w);
  WidgetPlacement at = RootPlacement();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const WidgetPlacement parent = at;
    at = PlaceWidget(parent, **it);
    // Its own clip comes from its ancestors; its clipChildren only clips what lies below it.
    if (it + 1 != chain.rend() && (*it)->clipChildren) at.clip = IntersectClips(at.clip, at.rect);
  }
  return at;
}

int Canvas::AddShortcut(Key key, bool ctrl, std::function<void()> fn) {
  shortcuts_.push_back({nextShortcut_, key, ctrl, std::move(fn)});
  // Returns the id just stored. Ids count up from 1 and a removed one is not handed out again.
  return nextShortcut_++;
}

void Canvas::RemoveShortcut(int id) {
  std::erase_if(shortcuts_, [id](const Shortcut& s) { return s.id == id; });
}

void Canvas::Focus(TextInput* input) {
  TextInput* old = Focused();
  if (old == input) return;
  // Switched before the callbacks, so a FocusChanged that asks Focused() already sees the new
  // field.
  focus_.Set(input);
  if (old) old->FocusChanged(false);
  if (input) input->FocusChanged(true);
}

TextInput* Canvas::Focused() const {
  Widget* w = focus_.Get();
  // Clearing the holder makes the loss lasting: a field switched off and on again does not get its
  // focus back. The cast below holds because Focus stores nothing but TextInput pointers here.
  if (!w) focus_.Set(nullptr);
  return static_cast<TextInput*>(w);
}

bool Canvas::HandleInput(const InputEvent& event) {
  using T = InputEvent::Type;
  switch (event.type) {
    case T::PointerDown:
    case T::PointerMove:
    case T::PointerUp:
    case T::Wheel:
      return HandlePointer(event);
    case T::KeyDown:
    case T::KeyUp:
    case T::Text:
      return HandleKey(event);
    case T::Resize:
      SetWindowSize(static_cast<float>(event.width), static_cast<float>(event.height));
      // Not consumed, so later handlers hear of the new size as well.
      return false;
    case T::Quit:
      return false;
  }
  return false;
}

bool Canvas::HandlePointer(const InputEvent& event) {
  using T = InputEvent::Type;
  const Vec2 p = event.position;
  if (!ActiveInHierarchy()) return false;
  switch (event.type) {
    case T::PointerDown: {
      if (boardKeys_.pointerPressed) boardKeys_.pointerPressed();
      Panel* panel = nullptr;
      Widget* hit = HitTest(p, &panel);
      if (!hit && !panel) {
        keyFocus_.PointerPressed(nullptr);
        Focus(nullptr);
        return false;
      }
      // Under an open panel the press goes no further out than the panel: beside its widgets it is swallowed.
      Widget* target = hit;
      while (target && !target->Interactive()) target = target == panel ? nullptr : ParentWidget(*target);
      ScrollList* list = ScrollListAbove(target);
      if (panel && list && !Within(*list, *panel)) list = nullptr;
      keyFocus_.PointerPressed(target);
      if (Focused() && target != Focused()) Focus(nullptr);
      pressed_.Set(target);
      scrollOwner_.Set(list);
      pressStart_ = p;
      pressOwned_ = true;
      if (target) target->PointerDown(p);
      return true;
    }
    case T::PointerMove: {
      if (!pressOwned_) return false;
      Widget* w = pressed_.Get();
      if (!w) return true;
      ScrollList* list = static_cast<ScrollList*>(scrollOwner_.Get());
      const Vec2 d = p - pressStart_;
      if (list && w->YieldsDragToScroll() && std::hypot(d.x, d.y) > kDragThreshold) {
        w->PointerCancel();
        pressed_.Set(list);
        scrollOwner_.Set(nullptr);
        list->PointerDown(pressStart_);
        list->PointerMove(p);
      } else {
        w->PointerMove(p);
      }
      return true;
    }
    case T::PointerUp: {
      if (!pressOwned_) return false;
      pressOwned_ = false;
      Widget* w = pressed_.Get();
      pressed_.Set(nullptr);
      scrollOwner_.Set(nullptr);
      if (w) {
        WidgetPlacement at = PlacementOf(*w);
        // Judged at its full size: a button shrinks a little under the finger, and a release near its edge
        // is still on it.
        const Vec2 press = w->PressScale();
        if (press.x > 0 && press.y > 0) {
          const float grownW = at.rect.w / press.x, grownH = at.rect.h / press.y;
          at.rect = {at.rect.x - (grownW - at.rect.w) / 2, at.rect.y - (grownH - at.rect.h) / 2, grownW, grownH};
        }
        const bool inside = TouchRect(at).Contains(p) && (at.clip.w < 0 || at.clip.Contains(p));
        w->PointerUp(p, inside);  // last: a click may rebuild or destroy widgets
      }
      return true;
    }
    case T::Wheel: {
      Panel* panel = nullptr;
      Widget* hit = HitTest(p, &panel);
      if (!hit) return panel != nullptr;
      for (Widget* w = hit; w && w != panel; w = ParentWidget(*w)) {
        if (auto* list = dynamic_cast<ScrollList*>(w)) {
          list->Wheel(event.wheel);
          break;
        }
      }
      return true;
    }
    default:
      return false;
  }
}

bool Canvas::HandleKey(const InputEvent& event) {
  if (!ActiveInHierarchy()) return false;
  // The field's answer is final: while one has the focus, a key it declines does not reach the
  // board, the ring or the shortcuts.
  if (TextInput* input = Focused()) return input->HandleKey(event);
  if (HandleBoardKey(event)) return true;
  if (keyFocus_.HandleKey(event)) return true;
  if (event.type != InputEvent::Type::KeyDown) return false;
  // The earliest registered match wins. Returning right after the call matters, since fn may
  // change shortcuts_ and upset the loop.
  for (const Shortcut& s : shortcuts_) {
    if (s.key == event.key && s.ctrl == event.ctrl) {
      auto fn = s.fn;  // the shortcut may remove itself
      fn();
      return true;
    }
  }
  return false;
}

bool Canvas::HandleBoardKey(const InputEvent& event) {
  if (!boardKeys_.key || event.type != InputEvent::Type::KeyDown || event.ctrl || TopmostPanel()) return false;
  const bool ring = FocusRingShown();
  switch (event.key) {
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
    case Key::Enter:
    case Key::Space:
      // With the ring shown these keys are declined here, and HandleKey passes them on to the
      // keyboard focus.
      return !ring && boardKeys_.key(event);
    case Key::Escape:
      // Back from the buttons to the board; the next Esc is the page's own.
      if (!ring) return false;
      keyFocus_.HideRing();
      return true;
    default:
      return false;
  }
}

void Canvas::LateUpdate(float) {
  keyFocus_.Sync();
  // A text field under a panel that has just opened stops taking the keys.
  if (TextInput* input = Focused(); input && CoveringPanel(*input)) Focus(nullptr);
}

void Canvas::Draw(DrawList& out) const {
  if (Faint(alpha)) return;
  WidgetPainter painter(out, sortingOrder * kOrderSpan, Metrics(), images_, space_.scale);
  Walk(*this, RootPlacement(), [&](Widget& w, const WidgetPlacement& at) { w.Paint(at, painter); });
  // Last, so that nothing of this canvas covers it.
  if (keyFocus_.RingShown())
    if (Widget* focused = keyFocus_.Current()) {
      // The ring stands outside its widget: a list's edge may cut the widget, never the ring around it.
      WidgetPlacement at = PlacementOf(*focused);
      if (at.clip.w >= 0)
        at.clip = {at.clip.x - kFocusRingReach, at.clip.y - kFocusRingReach, at.clip.w + 2 * kFocusRingReach,
                   at.clip.h + 2 * kFocusRingReach};
      PaintFocusRing(*focused, at, painter);
    }
}

}  // namespace tw
