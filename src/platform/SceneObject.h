#pragma once
// Named scene objects with an on/off state, a parent and children, and a local transform.
// Objects are switched on and off during play rather than created and destroyed; a parent owns its children.
//
// Routine rule: a routine started on an object belongs to it. It is stopped (never resumed again) when the
// object stops being effectively on (itself or any parent switched off) and when the object is destroyed.
// Switching the object on again does not restart it. A routine cannot be started on an object that is off.
//
// Hook rule: OnEnable/OnDisable run only when SetActive (or SetParent) changes an object's effective state.
// Building a tree (AddChild, Adopt) and destroying objects run no hooks, so a builder can configure a fresh
// object after AddChild before anything of it runs.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/Routine.h"

namespace tw {

class World;
class DrawList;
class Widget;

// "Nothing will change by itself": the answer of SecondsToNextChange when only input can change the picture.
inline constexpr double kNoChangeDue = std::numeric_limits<double>::infinity();

class SceneObject {
 public:
  explicit SceneObject(std::string name = "");
  virtual ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // --- tree ---
  // Creates a child of type T (constructed with args), appends it and returns it.
  template <class T = SceneObject, class... Args>
  T& AddChild(Args&&... args) {
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *child;
    Adopt(std::move(child));
    return ref;
  }
  // The same, placed just before an existing child (drawn under it); at the end when `sibling` is not one.
  template <class T = SceneObject, class... Args>
  T& AddChildBefore(const SceneObject* sibling, Args&&... args) {
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *child;
    Adopt(std::move(child), sibling);
    return ref;
  }
  // Appends an existing object (taking ownership) as the last child, or just before `before`.
  SceneObject& Adopt(std::unique_ptr<SceneObject> child, const SceneObject* before = nullptr);
  // Takes this object out of the tree and deletes it: its routines stop and its tweens are killed at once;
  // inside a world the memory is released at the end of the frame, so an object may destroy itself from its
  // own Update or routine. A root is destroyed by whoever owns it (calling this on a root only stops its work).
  void Destroy();
  // Destroys every child (list pages rebuild their items this way).
  void DestroyChildren();
  // Moves this object under another parent (ownership moves too). keepWorldPosition keeps where it is in the
  // world; otherwise the local transform is kept.
  void SetParent(SceneObject& newParent, bool keepWorldPosition = true);
  SceneObject* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
  // Lookup by "/"-separated name path below this object ("Layer0/Grid1"); nullptr when absent.
  SceneObject* Find(std::string_view path) const;
  template <class T>
  T* FindAs(std::string_view path) const { return dynamic_cast<T*>(Find(path)); }
  // The path from the root to this object, e.g. "Level/Layer0/Grid1".
  std::string PathName() const;

  // --- on/off ---
  // Switching runs OnEnable/OnDisable on every object of the subtree whose effective state changes,
  // parents before children.
  void SetActive(bool on);
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }

  // --- transform (relative to the parent) ---
  Vec3 localPosition{};
  Vec3 localEuler{};          // degrees
  Vec3 localScale{1, 1, 1};
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);
  Vec3 WorldScale() const;    // component-wise product up the tree
  float WorldRotationZ() const;
  Vec3 WorldEuler() const;    // component-wise sum of the Euler angles up the tree (degrees)

  // --- routines owned by this object (see the rule above) ---
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // The world this object lives in (the world of its root); nullptr when not attached to one.
  World* GetWorld() const;

  // --- hooks ---
  virtual void OnEnable() {}   // the object became effectively on ("when the panel is shown")
  virtual void OnDisable() {}  // the object became effectively off ("when the panel is hidden")
  virtual void Update(float /*dt*/) {}      // once per frame while effectively on, when updates are wanted
  virtual void LateUpdate(float /*dt*/) {}  // after all updates
  virtual void Draw(DrawList& /*out*/) const {}  // adds this object's quads; children are visited separately
  // Game seconds until this object's Update next changes what is drawn (0: on the next frame), or
  // kNoChangeDue. Asked of effectively-on objects that want updates, so the window can rest until then.
  virtual double SecondsToNextChange() const { return kNoChangeDue; }

  // This object as a widget, or null: the canvas asks it of every object below it several times a frame,
  // which a dynamic_cast answers far slower.
  virtual Widget* AsWidget() { return nullptr; }
  const Widget* AsWidget() const { return const_cast<SceneObject*>(this)->AsWidget(); }

 protected:
  // Objects that override Update/LateUpdate call this (in their constructor) to be visited by the frame loop.
  void WantUpdates(bool on = true);

 private:
  friend class World;
  void RefreshActive(World* world);        // re-derives the effective state, running hooks on changes
  void RefreshActiveSilently();            // the same without hooks (tree building)
  void StopWorkOfSubtree(World* world);    // routines and tweens of this object and all below
  void MarkDestroyed();                    // off for good, without hooks
  std::unique_ptr<SceneObject> TakeFromParent();
  void AddUpdating(int delta);             // to this object's count and every parent's

  std::string name_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  World* world_ = nullptr;  // set on roots by World
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // cached: own state and every parent's; kept exact by the propagation
  bool wantsUpdate_ = false;
  // Objects of this subtree, itself included, that want updates: the frame walk skips subtrees without any
  // (most of the scene: tiles, labels, images).
  int updating_ = 0;
  bool ownsRoutines_ = false;      // a routine was ever started on it (skips scheduler scans for the rest)
};

}  // namespace tw
