/*
 * Collects event lines in memory and appends them to a file in batches, rotating it as it grows. A
 * line goes from queued_, which the calling thread uses without a lock, to handed_ under the
 * mutex, and from there to Write, on the writer thread where there is one. Append must be followed
 * by a Flush for its line to move on. Failures are kept as a count and a text under the same
 * mutex, for the caller to fetch.
 */
#include "services/AnalyticsFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/base/Portable.h"
#include "platform/base/RotatedFile.h"

namespace tw {

AnalyticsFile::AnalyticsFile(std::filesystem::path file, std::uintmax_t rotateBytes)
    : file_(std::move(file)), rotateBytes_(rotateBytes) {
  std::error_code ec;
  // A size that cannot be read, as for a file not created yet, counts as 0.
  const std::uintmax_t size = std::filesystem::file_size(file_, ec);
  size_ = ec ? 0 : size;
  // Started last, since Run relies on size_ and reads it without a lock.
  if (kThreadsAvailable) writer_ = std::thread([this] { Run(); });
}

// Flush comes before stop_, and Run ends only once handed_ is empty, so the last lines are written
// before join returns.
AnalyticsFile::~AnalyticsFile() {
  Flush();
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  if (writer_.joinable()) writer_.join();
}

std::filesystem::path AnalyticsFile::OldPath() const { return RotatedOldPath(file_); }

void AnalyticsFile::Append(const std::string& line) {
  queued_ += line;
  queued_ += '\n';
}

void AnalyticsFile::Flush() {
  if (queued_.empty()) return;
  {
    std::lock_guard lock(mutex_);
    handed_ += queued_;
  }
  queued_.clear();
  if (!writer_.joinable()) {
    // No writer thread: the frame writes its lines itself.
    std::string batch;
    batch.swap(handed_);
    Write(batch);
    return;
  }
  wake_.notify_one();
}

void AnalyticsFile::WaitWritten() {
  Flush();
  std::unique_lock lock(mutex_);
  // handed_ is emptied before its lines are written, so writing_ is needed to cover the batch in
  // progress.
  written_.wait(lock, [this] { return handed_.empty() && !writing_; });
}

int AnalyticsFile::FailedWrites() const {
  std::lock_guard lock(mutex_);
  return failed_;
}

std::string AnalyticsFile::Problem() const {
  std::lock_guard lock(mutex_);
  return problem_;
}

std::string AnalyticsFile::TakeNewProblem() {
  std::lock_guard lock(mutex_);
  if (!problemNew_) return {};
  problemNew_ = false;
  return problem_;
}

void AnalyticsFile::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !handed_.empty(); });
    if (handed_.empty() && stop_) return;
    std::string batch;
    batch.swap(handed_);
    writing_ = true;
    // Write locks mutex_ itself, so holding it here would deadlock; releasing it also keeps Flush
    // from waiting on the disk.
    lock.unlock();
    Write(batch);
    lock.lock();
    writing_ = false;
    written_.notify_all();
  }
}

void AnalyticsFile::Write(const std::string& batch) {
  // Several frames' lines may arrive together: the limit is checked line by line, so no file passes it
  // (a single line longer than the limit gets a file of its own) and no line is split between two files.
  size_t from = 0;
  while (from < batch.size()) {
    size_t to = from;
    std::uintmax_t size = size_;
    while (to < batch.size()) {
      const size_t end = batch.find('\n', to);
      const size_t next = end == std::string::npos ? batch.size() : end + 1;
      // With a limit of 100 and a size of 90, a 20-byte line would make 110 and ends the chunk; at
      // size 0 a line is taken whatever its length.
      if (size > 0 && size + (next - to) > rotateBytes_) break;
      size += next - to;
      to = next;
    }
    // Not even one line fits, so the file is moved aside; with size_ at 0 the next pass takes at
    // least one line and the loop advances.
    if (to == from) {
      std::error_code ec;
      std::filesystem::rename(file_, OldPath(), ec);
      size_ = 0;
      continue;
    }
    std::string problem;
    if (std::FILE* out = std::fopen(file_.c_str(), "ab")) {
      const bool written = std::fwrite(batch.data() + from, 1, to - from, out) == to - from;
      const bool flushed = std::fflush(out) == 0;
      // Saved before fclose, which can change errno.
      const int error = errno;
      if (std::fclose(out) != 0 || !written || !flushed)
        problem = "cannot write " + file_.string() + ": " + std::strerror(written && flushed ? errno : error);
    } else {
      problem = "cannot open " + file_.string() + ": " + std::strerror(errno);
    }
    if (!problem.empty()) {
      // The batch is lost; the next one tries again (the folder may come back, the disk get room).
      int lines = 0;
      for (size_t i = from; i < batch.size(); ++i) lines += batch[i] == '\n';
      std::lock_guard lock(mutex_);
      failed_ += lines;
      // Only the change from working to failing raises the flag, so a run of failures is reported
      // once.
      if (problem_.empty()) problemNew_ = true;
      problem_ = std::move(problem);
      return;
    }
    {
      std::lock_guard lock(mutex_);
      problem_.clear();
      problemNew_ = false;
    }
    size_ = size;
    from = to;
  }
}

}  // namespace tw
