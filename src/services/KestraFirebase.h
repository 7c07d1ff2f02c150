#pragma once
// The analytics and messaging service of the game. There is no remote service: events go, one JSON line
// each, to "analytics.jsonl" in the data folder (written once per frame, off the frame), and messaging only
// logs. The service gets ready on a worker thread; the daily challenge events wait for it, every other
// event is taken at once.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/AnalyticsSink.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace tw {

class AnalyticsFile;

// What stands behind the facade once it is ready: the local file.
class AnalyticsApp {
 public:
  explicit AnalyticsApp(std::string folder) : folder(std::move(folder)) {}
  const std::string folder;
};

class KestraFirebase : public SceneObject, public AnalyticsSink {
 public:
  // The events go to the data folder of services.data (nowhere without one).
  explicit KestraFirebase(Services services, std::string name = "KestraFirebase");
  ~KestraFirebase() override;

  // The first facade created; a second one does nothing.
  static KestraFirebase* instance;
  // Empty until the service reported itself ready. Set by the worker thread, read on the main thread.
  static std::atomic<AnalyticsApp*> app;

  // Starts the dependency check on a worker thread (once).
  void Start();
  // Waits for the check (tests; the frame loop never calls it).
  void WaitStarted();

  // The two operations of the service, and the game's entry point for them: an event with one integer
  // parameter when paramName is not empty. The daily challenge events are dropped while the service is
  // not ready.
  void LogEvent(const std::string& event);
  void LogEvent(const std::string& event, const std::string& paramName, int value);
  void Report(const std::string& event, const std::string& paramName, int value) override;
  static bool IsDailyChallengeEvent(const std::string& event);

  // The events since the last call (the automation's `analytics` section).
  nlohmann::json TakeRecent();
  // Every event so far has reached the file (tests).
  void WaitWritten();
  std::string FilePath() const;

  void Update(float dt) override;

 private:
  void Record(const std::string& event, const nlohmann::json& param);

  Services services_;
  std::unique_ptr<AnalyticsFile> file_;
  std::unique_ptr<AnalyticsApp> ownedApp_;
  std::atomic<bool> checkDone_{false};
  bool announced_ = false;
  std::thread check_;
  int64_t seq_ = 0;
  std::vector<nlohmann::json> recent_;
};

}  // namespace tw
