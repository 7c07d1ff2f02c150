#pragma once
// Writes files of the data folder on a thread of its own, so that the frame asking for a write never waits
// for the disk. Each write is atomic (DataFolder::WriteAllText). Jobs for the same file replace one another
// while they wait: only the latest text (or deletion) of a file is written. Where there are no threads (the
// browser build) every job runs at once.
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/DataFolder.h"

namespace tw {

class BackgroundWriter {
 public:
  // onFailure: what a failed job reports (from the writer's thread): the file and why. Failures in a row are
  // reported once, until a job works again.
  explicit BackgroundWriter(DataFolder folder,
                            std::function<void(const std::string& file, const std::string& why)> onFailure = {});
  // Finishes every waiting job first.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Replaces the file with the text, or deletes it, soon; returns at once. The text may also be made on the
  // writer's thread (makeText must then read nothing that the game changes).
  void Write(const std::string& file, std::string text);
  void Write(const std::string& file, std::function<std::string()> makeText);
  void Delete(const std::string& file);
  // Waits until every job asked for so far is done (before the file is read back, or at the end).
  void Flush();

 private:
  void Run();
  // makeText empty: the file is deleted.
  void Do(const std::string& file, const std::function<std::string()>& makeText);

  DataFolder folder_;
  std::function<void(const std::string&, const std::string&)> onFailure_;
  std::mutex lock_;
  std::condition_variable wake_, done_;
  std::map<std::string, std::function<std::string()>> waiting_;  // file -> its text (empty: delete)
  bool busy_ = false;
  bool stop_ = false;
  bool failing_ = false;  // the last job failed (the jobs' own thread alone reads and writes it)
  std::thread thread_;
};

}  // namespace tw
