#pragma once
// One game world: the scene tree, its routines and tweens, the handed-in services, and one frame step.
// A frame runs: input -> routines -> tweens -> per-frame updates -> late updates; drawing collects afterwards.
// Tests build a fresh World per case; nothing here is global.
#include <memory>
#include <vector>

#include "platform/Input.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/Tween.h"

namespace tw {

class DrawList;

// Receives the frame's input events before routines run (the canvas, then the board picker).
class InputHandler {
 public:
  virtual ~InputHandler() = default;
  // Returns true when the event was used and must not reach handlers registered after this one.
  virtual bool HandleInput(const InputEvent& event) = 0;
};

class World {
 public:
  explicit World(Services services);
  ~World();

  SceneObject& Root() { return *root_; }
  Services& GetServices() { return services_; }
  TweenManager& Tweens() { return *tweens_; }

  // Starts a routine owned by `owner` (nullptr: owned by the world). It runs at once up to its first wait;
  // one started during a frame next resumes on the following frame. Refused (0, one log line) when the owner
  // is switched off or not in this world. A routine that stops itself or its owner runs on to its next wait.
  RoutineId StartRoutine(SceneObject* owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(const SceneObject* owner);
  bool IsRoutineRunning(RoutineId id) const;

  // Input handlers in priority order (first registered sees events first).
  void AddInputHandler(InputHandler* handler);
  void RemoveInputHandler(InputHandler* handler);

  // One frame of dt seconds of game time (negative counts as 0). Objects destroyed during it are released
  // at its end.
  void Step(float dt, const std::vector<InputEvent>& input = {});
  // Every effectively-on object's Draw, in tree order.
  void CollectDraws(DrawList& out);

  // Game seconds until the picture may next change without input: the least of the routines' waits, the
  // tweens' and every effectively-on updated object's own answer (0: on the next frame; kNoChangeDue).
  double SecondsToNextChange() const;

  double Time() const { return time_; }       // game seconds since the world started
  uint64_t FrameCount() const { return frame_; }

 private:
  friend class SceneObject;
  struct Scheduler;
  void Bury(std::unique_ptr<SceneObject> obj);  // destroyed objects, released at the end of the frame
  void Visit(SceneObject& obj, float dt, bool late);
  void VisitDraw(const SceneObject& obj, DrawList& out);
  static double NextChangeBelow(const SceneObject& obj, double due);
  std::vector<std::unique_ptr<SceneObject>> buried_;
  int stepping_ = 0;
  Services services_;
  std::unique_ptr<SceneObject> root_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Scheduler> scheduler_;
  std::vector<InputHandler*> inputHandlers_;
  double time_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace tw
