#pragma once
// The local analytics sink: lines appended to a file in the data folder by a writer thread, so the frame
// that hands them over never waits on the disk (where there are no threads, the frame writes them). The file is rotated when it would pass its size limit (one
// old file kept, named with ".1" before the extension).
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace tw {

class AnalyticsFile {
 public:
  static constexpr std::uintmax_t kRotateBytes = 5u * 1024 * 1024;

  explicit AnalyticsFile(std::filesystem::path file, std::uintmax_t rotateBytes = kRotateBytes);
  // Writes what is still pending, then stops the writer.
  ~AnalyticsFile();
  AnalyticsFile(const AnalyticsFile&) = delete;
  AnalyticsFile& operator=(const AnalyticsFile&) = delete;

  // Queues one line (without its line break); nothing touches the disk until Flush.
  void Append(const std::string& line);
  // Hands the queued lines to the writer and returns at once.
  void Flush();
  // Flush, then wait until the writer has written everything (tests, shutdown).
  void WaitWritten();

  const std::filesystem::path& Path() const { return file_; }
  std::filesystem::path OldPath() const;
  // Lines the writer could not write (the folder vanished, the disk is full, a folder in the file's place).
  int FailedWrites() const;
  // Why the last write failed ("cannot open ...: Is a directory"); empty while writes succeed.
  std::string Problem() const;
  // The problem once, when writing has just started to fail (the frame logs it); nothing otherwise.
  std::string TakeNewProblem();

 private:
  void Run();
  void Write(const std::string& batch);

  std::filesystem::path file_;
  std::uintmax_t rotateBytes_;
  std::string queued_;  // main thread only

  mutable std::mutex mutex_;
  std::condition_variable wake_, written_;
  std::string handed_;  // guarded by mutex_
  bool writing_ = false;
  bool stop_ = false;
  int failed_ = 0;
  std::string problem_;
  bool problemNew_ = false;
  std::uintmax_t size_ = 0;  // writer thread only
  std::thread writer_;
};

}  // namespace tw
