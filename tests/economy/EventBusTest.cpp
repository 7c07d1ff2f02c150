// The event bus as its callers rely on it: order, duplicates, exact names, entries that stay, handlers that
// leave while an event runs, and no bus at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/EventManager.h"
#include "support/LogCapture.h"

namespace tw::test {
namespace {

// The static EventManager calls reach the bus member for as long as this struct lives, so a test
// only has to keep one Bus in scope. Handlers append their method name to calls, which therefore
// shows both who ran and in what order.
struct Bus {
  EventManager bus;
  std::vector<std::string> calls;
  // Only the addresses matter, as listener identities; the values are never read.
  int owner1 = 0, owner2 = 0;
  EventListener Handler(const void* owner, const std::string& method) {
    // The function captures this, so the Bus must stay in place while a listener made here can
    // still run.
    return {owner, method, [this, method] { calls.push_back(method); }};
  }
};

TEST(EventBus, HandlersRunInOrderAndADuplicateRunsTwiceAndLeavesWithTheOther) {
  Bus b;
  const EventListener a = b.Handler(&b.owner1, "A");
  EventManager::StartListening("Tick", a);
  EventManager::StartListening("Tick", b.Handler(&b.owner2, "B"));
  EventManager::StartListening("Tick", a);
  EventManager::TriggerEvent("Tick");
  EXPECT_EQ(b.calls, (std::vector<std::string>{"A", "B", "A"}));
  b.calls.clear();
  // A handler with the same owner and method is the same handler, whatever function it carries.
  EventManager::StopListening("Tick", {&b.owner1, "A", nullptr});
  EventManager::TriggerEvent("Tick");
  // One stop call took out both A entries: A, B, A became B.
  EXPECT_EQ(b.calls, (std::vector<std::string>{"B"}));
}

TEST(EventBus, NamesAreExactAndUnknownNamesAddNoEntry) {
  Bus b;
  EventManager::StartListening("RewardedFromVideoAd", b.Handler(&b.owner1, "A"));
  EventManager::TriggerEvent("rewardedfromvideoad");
  EventManager::StopListening("Other", b.Handler(&b.owner1, "A"));
  EventManager::TriggerEvent("Other");
  EXPECT_TRUE(b.calls.empty());
  // The one entry comes from StartListening; neither the trigger nor the stop created one for its
  // unmatched name.
  EXPECT_EQ(b.bus.eventDictionary.size(), 1u);
}

TEST(EventBus, AnEmptiedEventStaysAndIsReused) {
  Bus b;
  EventManager::StartListening("Tick", b.Handler(&b.owner1, "A"));
  EventManager::StopListening("Tick", b.Handler(&b.owner1, "A"));
  EventManager::TriggerEvent("Tick");
  EXPECT_TRUE(b.calls.empty());
  // Checked before the subscript below, which would insert a missing key and so pass on an entry
  // it had just made.
  ASSERT_EQ(b.bus.eventDictionary.count("Tick"), 1u);
  EXPECT_TRUE(b.bus.eventDictionary["Tick"].empty());
  EventManager::StartListening("Tick", b.Handler(&b.owner2, "B"));
  EventManager::TriggerEvent("Tick");
  EXPECT_EQ(b.calls, (std::vector<std::string>{"B"}));
  EXPECT_EQ(b.bus.eventDictionary.size(), 1u);
}

TEST(EventBus, AHandlerThatUnsubscribesWhileTheEventRunsDoesNotBreakIt) {
  Bus b;
  // The body goes on using its capture after removing its own entry, so the bus must keep the
  // running function alive until it returns.
  const EventListener leaving{&b.owner1, "Leave", [&b] {
                                b.calls.push_back("Leave");
                                EventManager::StopListening("Tick", {&b.owner1, "Leave", nullptr});
                                EventManager::StartListening("Tick", b.Handler(&b.owner2, "Late"));
                              }};
  EventManager::StartListening("Tick", leaving);
  EventManager::StartListening("Tick", b.Handler(&b.owner2, "Stay"));
  EventManager::TriggerEvent("Tick");
  EXPECT_EQ(b.calls, (std::vector<std::string>{"Leave", "Stay"})) << "the run goes over the list it began with";
  b.calls.clear();
  EventManager::TriggerEvent("Tick");
  // The first run changed the list from Leave, Stay to Stay, Late: the newcomer joins at the end
  // and is first called by the next trigger.
  EXPECT_EQ(b.calls, (std::vector<std::string>{"Stay", "Late"}));
}

TEST(EventBus, WithoutABusSubscribingLogsAndUnsubscribingIsSilent) {
  LogCapture log;
  int calls = 0;
  const EventListener l{&calls, "A", [&calls] { ++calls; }};
  {
    // The inner scope destroys the bus while the listener is still subscribed.
    EventManager bus;
    EventManager::StartListening("Tick", l);
  }
  EXPECT_EQ(EventManager::eventManager, nullptr);
  EventManager::StopListening("Tick", l);
  EXPECT_TRUE(log.lines.empty()) << "tearing down never searches or complains";
  EventManager::StartListening("Tick", l);
  EventManager::TriggerEvent("Tick");
  EXPECT_EQ(calls, 0);
  // One line from StartListening and one from TriggerEvent; the stop before them added none.
  EXPECT_EQ(log.Count("one active EventManager"), 2);
}

}  // namespace
}  // namespace tw::test
