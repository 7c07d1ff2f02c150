#pragma once
// The event bus: named events, each an ordered list of parameterless handlers. Any component subscribes a
// handler under a name, unsubscribes it, or triggers the name, which calls every handler subscribed under it,
// in subscription order, before returning. Names are compared exactly. A handler is known by its owner and
// method (EventListener), may stand in a list more than once, and is removed with all its occurrences.
// Every operation is class-wide and works on the one bus of the game (`eventManager`, the first created).
#include <map>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "progress/RewardedAds.h"

namespace tw {

class EventManager : public SceneObject {
 public:
  explicit EventManager(std::string name = "EventManager");
  ~EventManager() override;

  using Event = std::vector<EventListener>;

  // The bus in use: the first one created, until it is destroyed.
  static EventManager* eventManager;
  // The bus, with the initialisation of its map; logs an error and returns null when there is none.
  static EventManager* instance();

  // Creates the empty map once; later calls do nothing.
  void Init();
  // Entries are never removed: an event whose last handler went stays as an empty list.
  std::map<std::string, Event> eventDictionary;

  static void StartListening(const std::string& eventName, const EventListener& listener);
  // Without a bus (the scene being torn down) this returns at once: it neither looks for one nor logs.
  static void StopListening(const std::string& eventName, const EventListener& listener);
  static void TriggerEvent(const std::string& eventName);

 private:
  bool initialised_ = false;
};

}  // namespace tw
