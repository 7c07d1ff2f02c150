#include "platform/World.h"

#include <algorithm>

#include "platform/DrawList.h"
#include "platform/Log.h"

namespace tw {

// Runs routines once per frame. Entries are only marked while anything runs and are swept when nothing
// does, so a routine may start or stop routines (itself included) from inside.
struct World::Scheduler {
  struct Entry {
    RoutineId id = 0;
    const SceneObject* owner = nullptr;
    Routine routine;
    uint64_t bornFrame = 0;  // frame it was started in (0: between frames)
    bool ended = false;      // finished or stopped
  };
  std::vector<std::unique_ptr<Entry>> entries;
  RoutineId nextId = 1;
  int busy = 0;  // > 0 while a routine runs or the list is walked

  Entry* FindEntry(RoutineId id) const {
    for (const auto& e : entries) {
      if (e->id == id) return e.get();
    }
    return nullptr;
  }

  void Sweep() {
    if (busy > 0) return;
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto& e : entries) {
      if (e->ended) dead.push_back(std::move(e));
    }
    if (dead.empty()) return;
    entries.erase(std::remove(entries.begin(), entries.end(), nullptr), entries.end());
    // Frames are destroyed after the list is whole again: their destructors may start or stop routines.
    dead.clear();
  }

  void RunOne(Entry& e, float dt) {
    ++busy;
    const bool alive = e.routine.Step(dt);
    --busy;
    if (!alive) e.ended = true;
  }

  void Run(float dt, uint64_t frame) {
    ++busy;
    const size_t n = entries.size();
    for (size_t i = 0; i < n; ++i) {
      Entry* e = entries[i].get();
      if (e->ended || e->bornFrame == frame) continue;
      RunOne(*e, dt);
    }
    --busy;
    Sweep();
  }

  void Clear() {
    auto all = std::move(entries);
    entries.clear();
    all.clear();
  }
};

World::World(Services services)
    : services_(services),
      root_(std::make_unique<SceneObject>("Root")),
      tweens_(std::make_unique<TweenManager>(services.random)),
      scheduler_(std::make_unique<Scheduler>()) {
  root_->world_ = this;
}

World::~World() {
  // Routine frames and tweens go first, while every object they may point at still exists; then the tree,
  // detached from this world so that its destructors don't reach back.
  scheduler_->Clear();
  tweens_->KillAll();
  root_->world_ = nullptr;
  buried_.clear();
  root_.reset();
}

RoutineId World::StartRoutine(SceneObject* owner, Routine routine) {
  if (!routine.Valid()) return 0;
  if (owner) {
    if (owner->GetWorld() != this) {
      LogError("routine", "not started: '" + owner->Name() + "' is not in this world");
      return 0;
    }
    if (!owner->ActiveInHierarchy()) {
      LogError("routine", "not started: '" + owner->PathName() + "' is switched off");
      return 0;
    }
    owner->ownsRoutines_ = true;
  }
  auto entry = std::make_unique<Scheduler::Entry>();
  entry->id = scheduler_->nextId++;
  entry->owner = owner;
  entry->routine = std::move(routine);
  entry->bornFrame = stepping_ > 0 ? frame_ : 0;
  Scheduler::Entry* e = entry.get();
  const RoutineId id = e->id;
  scheduler_->entries.push_back(std::move(entry));
  // It runs at once up to its first wait.
  scheduler_->RunOne(*e, 0);
  scheduler_->Sweep();
  return id;
}

void World::StopRoutine(RoutineId id) {
  if (Scheduler::Entry* e = scheduler_->FindEntry(id)) {
    e->ended = true;
    scheduler_->Sweep();
  }
}

void World::StopRoutinesOf(const SceneObject* owner) {
  if (!owner) return;
  bool any = false;
  for (auto& e : scheduler_->entries) {
    if (e->owner == owner && !e->ended) {
      e->ended = true;
      any = true;
    }
  }
  if (any) scheduler_->Sweep();
}

bool World::IsRoutineRunning(RoutineId id) const {
  const Scheduler::Entry* e = scheduler_->FindEntry(id);
  return e && !e->ended;
}

void World::AddInputHandler(InputHandler* handler) {
  if (handler && std::find(inputHandlers_.begin(), inputHandlers_.end(), handler) == inputHandlers_.end()) {
    inputHandlers_.push_back(handler);
  }
}

void World::RemoveInputHandler(InputHandler* handler) {
  inputHandlers_.erase(std::remove(inputHandlers_.begin(), inputHandlers_.end(), handler), inputHandlers_.end());
}

void World::Bury(std::unique_ptr<SceneObject> obj) {
  // Released at the end of the next frame even between frames: the caller may be the object itself (from a
  // routine's first run or a callback).
  buried_.push_back(std::move(obj));
}

void World::Step(float dt, const std::vector<InputEvent>& input) {
  if (!(dt > 0)) dt = 0;
  ++stepping_;
  ++frame_;
  time_ += dt;
  tweens_->BeginFrame();

  for (const InputEvent& ev : input) {
    // A handler may remove itself (or others) while handling: walk a copy, skip the removed.
    const std::vector<InputHandler*> handlers = inputHandlers_;
    for (InputHandler* h : handlers) {
      if (std::find(inputHandlers_.begin(), inputHandlers_.end(), h) == inputHandlers_.end()) continue;
      if (h->HandleInput(ev)) break;
    }
  }

  scheduler_->Run(dt, frame_);
  tweens_->Update(dt);
  Visit(*root_, dt, false);
  Visit(*root_, dt, true);

  --stepping_;
  if (stepping_ == 0) buried_.clear();
}

void World::Visit(SceneObject& obj, float dt, bool late) {
  if (!obj.activeInHierarchy_ || obj.updating_ == 0) return;
  if (obj.wantsUpdate_) {
    if (late) {
      obj.LateUpdate(dt);
    } else {
      obj.Update(dt);
    }
    if (!obj.activeInHierarchy_) return;
  }
  auto& ch = obj.children_;
  for (size_t i = 0; i < ch.size();) {
    SceneObject* c = ch[i].get();
    Visit(*c, dt, late);
    if (i < ch.size() && ch[i].get() == c) {
      ++i;
      continue;
    }
    // The child list changed during the visit: carry on after wherever c is now (or at i if c left).
    for (size_t j = 0; j < ch.size(); ++j) {
      if (ch[j].get() == c) {
        i = j + 1;
        break;
      }
    }
  }
}

void World::VisitDraw(const SceneObject& obj, DrawList& out) {
  if (!obj.activeInHierarchy_) return;
  obj.Draw(out);
  for (const auto& c : obj.children_) VisitDraw(*c, out);
}

void World::CollectDraws(DrawList& out) { VisitDraw(*root_, out); }

double World::SecondsToNextChange() const {
  double due = tweens_->SecondsToNextChange();
  for (const auto& e : scheduler_->entries) {
    if (due <= 0) return 0;
    if (!e->ended) due = std::min(due, e->routine.SecondsToResume());
  }
  return due <= 0 ? 0 : NextChangeBelow(*root_, due);
}

double World::NextChangeBelow(const SceneObject& obj, double due) {
  if (!obj.activeInHierarchy_) return due;
  if (obj.wantsUpdate_) due = std::min(due, obj.SecondsToNextChange());
  for (const auto& child : obj.children_) {
    if (due <= 0) return 0;
    due = NextChangeBelow(*child, due);
  }
  return std::max(0.0, due);
}

}  // namespace tw
