/*
 * Carries out file jobs from a map keyed by file name, normally on one thread of its own. Write
 * and Delete put a job into waiting_ under lock_ and signal wake_. Run takes the whole map, does
 * the jobs with the lock released and signals done_, on which Flush waits. When no thread runs,
 * the caller does the job itself through Do.
 */
#include "platform/BackgroundWriter.h"

#include <exception>
#include <utility>

#include "platform/base/Portable.h"

namespace tw {

BackgroundWriter::BackgroundWriter(DataFolder folder,
                                   std::function<void(const std::string&, const std::string&)> onFailure)
    : folder_(std::move(folder)), onFailure_(std::move(onFailure)) {
  if (kThreadsAvailable) thread_ = std::thread([this] { Run(); });
}

BackgroundWriter::~BackgroundWriter() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard<std::mutex> hold(lock_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void BackgroundWriter::Write(const std::string& file, std::string text) {
  Write(file, [text = std::move(text)] { return text; });
}

void BackgroundWriter::Write(const std::string& file, std::function<std::string()> makeText) {
  // An empty function means deletion to Do, so passing it on would remove the file.
  if (!makeText) return;
  if (!thread_.joinable()) {
    Do(file, makeText);
    return;
  }
  {
    const std::lock_guard<std::mutex> hold(lock_);
    waiting_[file] = std::move(makeText);
  }
  wake_.notify_one();
}

void BackgroundWriter::Delete(const std::string& file) {
  if (!thread_.joinable()) {
    Do(file, nullptr);
    return;
  }
  {
    const std::lock_guard<std::mutex> hold(lock_);
    waiting_[file] = nullptr;
  }
  wake_.notify_one();
}

void BackgroundWriter::Flush() {
  if (!thread_.joinable()) return;
  std::unique_lock<std::mutex> hold(lock_);
  done_.wait(hold, [this] { return waiting_.empty() && !busy_; });
}

void BackgroundWriter::Run() {
  LetFramesGoFirst();  // else the frame that asks for a write waits out the text's making
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    wake_.wait(hold, [this] { return stop_ || !waiting_.empty(); });
    // stop_ alone does not end the loop: jobs still waiting are taken first, and the destructor's
    // join relies on that.
    if (waiting_.empty() && stop_) return;
    std::map<std::string, std::function<std::string()>> jobs;
    jobs.swap(waiting_);
    // Set before the lock is released: waiting_ is already empty here, so without busy_ Flush
    // would return while the jobs still run.
    busy_ = true;
    hold.unlock();
    for (const auto& [file, text] : jobs) Do(file, text);
    hold.lock();
    busy_ = false;
    done_.notify_all();
  }
}

void BackgroundWriter::Do(const std::string& file, const std::function<std::string()>& makeText) {
  try {
    if (makeText) folder_.WriteAllText(file, makeText());
    else if (folder_.Exists(file)) folder_.Delete(file);
    failing_ = false;
  } catch (const std::exception& e) {
    // A full disk fails every write: it is said once, until a write works again.
    if (!failing_ && onFailure_) onFailure_(file, e.what());
    failing_ = true;
  }
}

}  // namespace tw
