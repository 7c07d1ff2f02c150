/*
 * Keeps a list of handlers per event name and calls them when the name is triggered. The static
 * calls work on the registered bus, not on a particular object. StartListening and TriggerEvent
 * reach it through instance(), which prepares the map on first use and logs an error when there is
 * no bus. Handlers run on the triggering thread, one after another.
 */
#include "services/EventManager.h"

#include <algorithm>

#include "platform/Log.h"

namespace tw {

EventManager* EventManager::eventManager = nullptr;

EventManager::EventManager(std::string name) : SceneObject(std::move(name)) {
  if (!eventManager) eventManager = this;
}

EventManager::~EventManager() {
  // Another bus may be the registered one, and its registration must survive this destructor.
  if (eventManager == this) eventManager = nullptr;
}

EventManager* EventManager::instance() {
  if (!eventManager) {
    LogError("EventManager", "there needs to be one active EventManager in the scene");
    return nullptr;
  }
  eventManager->Init();
  return eventManager;
}

void EventManager::Init() {
  if (initialised_) return;
  initialised_ = true;
  eventDictionary.clear();
}

void EventManager::StartListening(const std::string& eventName, const EventListener& listener) {
  if (EventManager* bus = instance()) bus->eventDictionary[eventName].push_back(listener);
}

void EventManager::StopListening(const std::string& eventName, const EventListener& listener) {
  if (!eventManager) return;
  auto found = eventManager->eventDictionary.find(eventName);
  if (found == eventManager->eventDictionary.end()) return;
  std::erase_if(found->second, [&](const EventListener& l) { return l.SameHandler(listener); });
}

void EventManager::TriggerEvent(const std::string& eventName) {
  EventManager* bus = instance();
  if (!bus) return;
  // Looked up with find rather than [], so triggering a name nobody subscribed to adds no empty
  // entry.
  auto found = bus->eventDictionary.find(eventName);
  if (found == bus->eventDictionary.end()) return;
  // A snapshot: a handler that subscribes or unsubscribes while the event runs changes the next trigger,
  // not this one.
  const Event handlers = found->second;
  for (const EventListener& l : handlers)
    if (l.call) l.call();
}

}  // namespace tw
