#pragma once
// What the panels that pay through a rewarded advertisement ask of the ads service (services/ implements it):
// whether one can be shown now, a request carrying the handler that pays, and the event-bus subscription that
// a panel keeps while its request may be pending. Nothing raises that event: the reward reaches a panel only
// through the handler it handed over, once.
#include <functional>
#include <string>
#include <utility>

namespace tw {

// A parameterless handler on the event bus. Functions cannot be compared, so a handler is known by its owner
// and its method name: the same (owner, method) is the same handler.
struct EventListener {
  const void* owner = nullptr;
  std::string method;
  std::function<void()> call;

  bool SameHandler(const EventListener& other) const { return owner == other.owner && method == other.method; }
  bool Empty() const { return !owner && method.empty(); }
};

class RewardedAds {
 public:
  // The bus event the waiting panels subscribe to.
  static constexpr const char* kRewardEvent = "RewardedFromVideoAd";

  virtual ~RewardedAds() = default;
  // Whether an advertisement is ready to be shown now.
  virtual bool IsRewardedAdAvailable() const = 0;
  // Shows one when it is ready; onEarned then runs at most once, in a later frame, after the reward was
  // earned. When none is ready, or one is showing already, nothing happens and onEarned never runs.
  virtual void ShowRewardedAd(std::function<void()> onEarned) = 0;
  // The event bus, as the panels use it.
  virtual void StartListening(const std::string& eventName, const EventListener& listener) = 0;
  virtual void StopListening(const std::string& eventName, const EventListener& listener) = 0;
};

// The request alone, for a panel that takes a plain callback: ask for an advertisement with the handler that
// pays. Does nothing without a service.
inline std::function<void(std::function<void()> onEarned)> RewardedAdRequest(RewardedAds* ads) {
  return [ads](std::function<void()> onEarned) {
    if (ads) ads->ShowRewardedAd(std::move(onEarned));
  };
}

}  // namespace tw
