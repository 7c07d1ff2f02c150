/*
 * Numbers each analytics event, passes it as a JSON line to AnalyticsFile and keeps a copy in
 * recent_ for TakeRecent. Start runs a folder check, on a worker where threads exist, which
 * publishes its result in app and then sets checkDone_. Update later joins the worker and logs the
 * outcome once. It also flushes the queued lines on each call and logs a write problem when one
 * has just begun.
 */
#include "services/KestraFirebase.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/base/Portable.h"
#include "services/AnalyticsFile.h"

namespace tw {
namespace {

// The automation reads the recent events now and then; a run that never does keeps only the newest.
constexpr size_t kRecentCap = 2000;

}  // namespace

KestraFirebase* KestraFirebase::instance = nullptr;
std::atomic<AnalyticsApp*> KestraFirebase::app{nullptr};

KestraFirebase::KestraFirebase(Services services, std::string name)
    : SceneObject(std::move(name)), services_(services) {
  // Returning here leaves the second object without a file; Start and Record turn it away later,
  // because instance is not this.
  if (instance) {
    LogWarning("KestraFirebase", "a second analytics service does nothing");
    return;
  }
  instance = this;
  if (services_.data)
    file_ = std::make_unique<AnalyticsFile>(std::filesystem::path(services_.data->Path()) / "analytics.jsonl");
  WantUpdates();
}

KestraFirebase::~KestraFirebase() {
  // The worker uses this object and may still set app, so it must end before app is cleared and
  // ownedApp_ is freed.
  if (check_.joinable()) check_.join();
  if (instance == this) {
    instance = nullptr;
    app.store(nullptr);
  }
}

void KestraFirebase::Start() {
  // joinable() covers a check not joined yet, checkDone_ one already joined or run without a
  // thread.
  if (instance != this || check_.joinable() || checkDone_) return;
  const std::string folder = services_.data ? services_.data->Path() : "";
  ownedApp_ = std::make_unique<AnalyticsApp>(folder);
  AnalyticsApp* handle = ownedApp_.get();
  // The check: the data folder must be there to take the events. The worker only hands the handle over.
  auto check = [this, handle, folder] {
    // Given an error code, is_directory reports a failure as false instead of throwing; an
    // exception leaving the worker would end the program.
    std::error_code ec;
    if (!folder.empty() && std::filesystem::is_directory(folder, ec)) app.store(handle);
    // Set after app: Update reads app once it sees this flag, and in the other order could log a
    // missing folder that is there.
    checkDone_ = true;
  };
  if (kThreadsAvailable) check_ = std::thread(check);
  else check();
}

void KestraFirebase::WaitStarted() {
  if (check_.joinable()) check_.join();
  Update(0);
}

void KestraFirebase::Update(float) {
  if (checkDone_ && !announced_) {
    announced_ = true;
    // Hardly waits, as setting checkDone_ is the worker's last step.
    if (check_.joinable()) check_.join();
    if (app.load()) {
      // One line that says what the analytics service is here; messaging has no service, so its two
      // handlers stay silent (no token or message ever comes).
      LogLine("KestraFirebase",
              "Firebase is Ready: events are written to the local file analytics.jsonl, nothing is sent");
    } else {
      LogError("KestraFirebase", "Could not resolve all Firebase dependencies: the data folder is missing");
    }
  }
  if (file_) {
    file_->Flush();
    if (const std::string problem = file_->TakeNewProblem(); !problem.empty())
      LogWarning("KestraFirebase", "analytics events are lost: " + problem);
  }
}

bool KestraFirebase::IsDailyChallengeEvent(const std::string& event) {
  return event == "daily_challenge_dialog_enabled" || event == "daily_challenge_play" ||
         event == "daily_challenge_play_without_rewarded_ads" || event == "daily_challenge_play_with_rewarded_ads";
}

void KestraFirebase::Report(const std::string& event, const std::string& paramName, int value) {
  if (IsDailyChallengeEvent(event) && !app.load()) return;
  if (paramName.empty()) LogEvent(event);
  else LogEvent(event, paramName, value);
}

void KestraFirebase::LogEvent(const std::string& event) { Record(event, nullptr); }

void KestraFirebase::LogEvent(const std::string& event, const std::string& paramName, int value) {
  // Gives, for example, {"name": "level", "value": 3}; an event without a parameter has null in
  // this place.
  Record(event, {{"name", paramName}, {"value", value}});
}

void KestraFirebase::Record(const std::string& event, const nlohmann::json& param) {
  if (instance != this) return;
  // seq starts at 1 and rises by one per event, so a jump between two TakeRecent results shows how
  // many events the cap dropped.
  nlohmann::json line = {{"seq", ++seq_},
                         {"t", services_.clock ? services_.clock->UtcSeconds() : 0},
                         {"event", event},
                         {"param", param}};
  // Category names come from content files: replace what is not UTF-8 rather than throw.
  if (file_) file_->Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  if (recent_.size() >= kRecentCap) recent_.erase(recent_.begin());
  recent_.push_back(std::move(line));
}

nlohmann::json KestraFirebase::TakeRecent() {
  nlohmann::json events = nlohmann::json::array();
  // Moved out and then cleared, so an event is handed out by one call only.
  for (nlohmann::json& e : recent_) events.push_back(std::move(e));
  recent_.clear();
  const std::string problem = file_ ? file_->Problem() : "no data folder";
  return {{"ready", app.load() != nullptr},
          {"file", FilePath()},
          {"fileError", problem.empty() ? nlohmann::json(nullptr) : nlohmann::json(problem)},
          {"linesLost", file_ ? file_->FailedWrites() : 0},
          {"events", events}};
}

void KestraFirebase::WaitWritten() {
  if (file_) file_->WaitWritten();
}

std::string KestraFirebase::FilePath() const { return file_ ? file_->Path().string() : ""; }

}  // namespace tw
