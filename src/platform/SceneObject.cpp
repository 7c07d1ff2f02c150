/*
 * Keeps a tree of objects in which each parent owns its children, and derives on/off state and
 * world transforms from it. The world is stored on the root alone, so GetWorld, and all that
 * relies on it, must be asked before an object is detached. Two values are cached and have to
 * follow each change of the tree: activeInHierarchy_ and the updating_ counts. Adopt,
 * TakeFromParent and SetParent keep the counts right, while the RefreshActive functions carry the
 * state downwards.
 */
#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/World.h"

namespace tw {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Rotation about z: only x and y turn.
Vec3 RotateZ(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

struct WorldTransform {
  Vec3 position{};
  Vec3 scale{1, 1, 1};
  Vec3 euler{};
};

WorldTransform TransformOf(const SceneObject& o) {
  if (!o.Parent()) return {o.localPosition, o.localScale, o.localEuler};
  const WorldTransform p = TransformOf(*o.Parent());
  const Vec3 r = RotateZ(o.localPosition, p.euler.z);
  WorldTransform w;
  // The offset is turned first and then scaled along the world axes. With the parent at (10, 0),
  // turned 90 degrees and scaled by 2, a local (1, 0) becomes (0, 1), then (0, 2), and lands at
  // (10, 2).
  w.position = p.position + Vec3{p.scale.x * r.x, p.scale.y * r.y, p.scale.z * r.z};
  w.scale = {p.scale.x * o.localScale.x, p.scale.y * o.localScale.y, p.scale.z * o.localScale.z};
  w.euler = p.euler + o.localEuler;
  return w;
}

// An axis scaled to 0 has no inverse, so its local coordinate becomes 0 instead of infinity or
// NaN.
float SafeDivide(float a, float b) { return b != 0 ? a / b : 0; }

}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Normally Destroy() has already stopped everything; this covers an attached object deleted another way.
  if (World* w = GetWorld()) {
    if (ownsRoutines_) w->StopRoutinesOf(this);
    w->Tweens().KillTweensOf(this);
  }
  // Children go first, while this object is still whole (their destructors walk up through it).
  children_.clear();
}

void SceneObject::WantUpdates(bool on) {
  // Repeating the same wish must not count twice, or updating_ would no longer match the number of
  // objects that want updates.
  if (on == wantsUpdate_) return;
  wantsUpdate_ = on;
  AddUpdating(on ? 1 : -1);
}

void SceneObject::AddUpdating(int delta) {
  if (delta == 0) return;
  for (SceneObject* o = this; o; o = o->parent_) o->updating_ += delta;
}

SceneObject& SceneObject::Adopt(std::unique_ptr<SceneObject> child, const SceneObject* before) {
  SceneObject& ref = *child;
  child->parent_ = this;
  const auto at = std::find_if(children_.begin(), children_.end(), [before](const auto& c) { return c.get() == before; });
  children_.insert(before ? at : children_.end(), std::move(child));
  // The child may have gathered its own count before it was attached; a subtree with 3 updating
  // objects adds 3 here and to every ancestor.
  AddUpdating(ref.updating_);
  ref.RefreshActiveSilently();
  return ref;
}

std::unique_ptr<SceneObject> SceneObject::TakeFromParent() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  // Ownership moves out before the erase, which would otherwise delete this object in the middle
  // of its own method.
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  // This needs parent_ still set. The object keeps its own count, so attaching it elsewhere can
  // add the same number again.
  parent_->AddUpdating(-updating_);
  parent_ = nullptr;
  return self;
}

void SceneObject::SetParent(SceneObject& newParent, bool keepWorldPosition) {
  if (&newParent == parent_) return;
  // Walking up from the new parent and meeting this object means it would become its own ancestor,
  // and the walks to the root would not end.
  for (const SceneObject* p = &newParent; p; p = p->parent_) {
    if (p == this) {
      LogError("scene", "cannot move '" + PathName() + "' below itself");
      return;
    }
  }
  if (!parent_) {
    LogError("scene", "cannot move root '" + name_ + "': its owner holds it; use Adopt");
    return;
  }
  World* oldWorld = GetWorld();
  const Vec3 worldPos = WorldPosition();
  std::unique_ptr<SceneObject> self = TakeFromParent();
  parent_ = &newParent;
  newParent.children_.push_back(std::move(self));
  newParent.AddUpdating(updating_);
  World* newWorld = GetWorld();
  // Routines and tweens are registered with the old world, which could otherwise still act on
  // objects that have left it.
  if (oldWorld && oldWorld != newWorld) StopWorkOfSubtree(oldWorld);
  // Only the position is kept; rotation and scale in the world follow the new parent.
  if (keepWorldPosition) SetWorldPosition(worldPos);
  // This comes last because hooks may run here, and they should find the object in its final
  // place.
  RefreshActive(newWorld);
}

SceneObject* SceneObject::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const SceneObject* cur = this;
  while (cur) {
    const size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    if (segment.empty()) return nullptr;
    const SceneObject* next = nullptr;
    // The first child with the name wins and there is no going back: with two children "A", "A/B"
    // is not found if only the second has a "B".
    for (const auto& c : cur->children_) {
      if (c->name_ == segment) {
        next = c.get();
        break;
      }
    }
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<SceneObject*>(cur);
}

std::string SceneObject::PathName() const {
  // Relative to the root, so that root.Find(obj.PathName()) is obj; the root itself has an empty path.
  if (!parent_) return "";
  std::string up = parent_->PathName();
  return up.empty() ? name_ : up + "/" + name_;
}

void SceneObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  RefreshActive(GetWorld());
}

void SceneObject::RefreshActive(World* world) {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // An unchanged state ends the walk here, since the children depend on nothing above but this
  // value. It also makes repeated walks cheap and lets them come to an end.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (!now && ownsRoutines_ && world) world->StopRoutinesOf(this);
  if (now) {
    OnEnable();
  } else {
    OnDisable();
  }
  // Children follow this object's state as it is after the hook (which may have switched things again).
  // The refresh is idempotent, so when a hook reshapes the child list we simply walk it again.
  for (size_t i = 0; i < children_.size(); ++i) {
    SceneObject* c = children_[i].get();
    c->RefreshActive(world);
    // The index wraps round, so the loop's ++i makes it 0 and the walk starts over.
    if (i >= children_.size() || children_[i].get() != c) i = static_cast<size_t>(-1);
  }
}

void SceneObject::RefreshActiveSilently() {
  activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  for (auto& c : children_) c->RefreshActiveSilently();
}

void SceneObject::MarkDestroyed() {
  activeInHierarchy_ = false;
  for (auto& c : children_) c->MarkDestroyed();
}

void SceneObject::StopWorkOfSubtree(World* world) {
  if (ownsRoutines_) world->StopRoutinesOf(this);
  world->Tweens().KillTweensOf(this);
  for (auto& c : children_) c->StopWorkOfSubtree(world);
}

void SceneObject::Destroy() {
  // Fetched while still attached: after TakeFromParent the walk to the root would stop at this
  // object.
  World* world = GetWorld();
  if (world) StopWorkOfSubtree(world);
  if (!parent_) return;
  std::unique_ptr<SceneObject> self = TakeFromParent();
  // Dead for the rest of the frame: the frame walk may still hold it, and must not visit it or below.
  self->MarkDestroyed();
  if (world) {
    world->Bury(std::move(self));
  }
  // Without a world nothing can still be running on it, so it goes now (self is released here).
}

// Each Destroy takes the object out of children_, so the loop ends; going from the back spares the
// vector from shifting the rest.
void SceneObject::DestroyChildren() {
  while (!children_.empty()) children_.back()->Destroy();
}

Vec3 SceneObject::WorldPosition() const { return TransformOf(*this).position; }

void SceneObject::SetWorldPosition(Vec3 p) {
  if (!parent_) {
    localPosition = p;
    return;
  }
  const WorldTransform t = TransformOf(*parent_);
  const Vec3 d = p - t.position;
  // Undoes TransformOf in reverse order, scale first and then rotation. In the example there, the
  // offset (0, 2) becomes (0, 1) and turns back to (1, 0).
  localPosition = RotateZ({SafeDivide(d.x, t.scale.x), SafeDivide(d.y, t.scale.y), SafeDivide(d.z, t.scale.z)},
                          -t.euler.z);
}

Vec3 SceneObject::WorldScale() const { return TransformOf(*this).scale; }

float SceneObject::WorldRotationZ() const { return WorldEuler().z; }

Vec3 SceneObject::WorldEuler() const {
  Vec3 e = localEuler;
  for (const SceneObject* p = parent_; p; p = p->parent_) e = e + p->localEuler;
  return e;
}

RoutineId SceneObject::StartRoutine(Routine routine) {
  World* world = GetWorld();
  if (!world) {
    LogError("routine", "not started: '" + name_ + "' is not in a world");
    return 0;
  }
  return world->StartRoutine(this, std::move(routine));
}

void SceneObject::StopRoutine(RoutineId id) {
  if (World* world = GetWorld()) world->StopRoutine(id);
}

void SceneObject::StopAllRoutines() {
  if (World* world = GetWorld(); world && ownsRoutines_) world->StopRoutinesOf(this);
}

World* SceneObject::GetWorld() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->world_;
}

}  // namespace tw
