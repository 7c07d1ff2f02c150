/*
 * Appends text lines to a file in batches, normally on a thread of its own. Append gathers lines
 * in queued_ without a lock, Flush moves them into handed_ under the mutex, and Run swaps them out
 * and writes them with the mutex released. Append and Flush must therefore be called from one
 * thread.
 */
#include "services/AnalyticsFile.h"

#include <fstream>
#include <system_error>

#include "platform/base/Portable.h"
#include "platform/base/RotatedFile.h"

namespace tw {

AnalyticsFile::AnalyticsFile(std::filesystem::path file, std::uintmax_t rotateBytes)
    : file_(std::move(file)), rotateBytes_(rotateBytes) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file_, ec);
  // Counts what the file already holds, so the limit carries over between runs; an error such as a
  // missing file counts as 0.
  size_ = ec ? 0 : size;
  if (kThreadsAvailable) writer_ = std::thread([this] { Run(); });
}

AnalyticsFile::~AnalyticsFile() {
  // The last lines are handed over before stop_ is set, and Run returns only when handed_ is
  // empty, so joining waits for them to be processed.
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
  // An empty handed_ is not enough: Run empties it before writing, and writing_ covers that gap.
  written_.wait(lock, [this] { return handed_.empty() && !writing_; });
}

int AnalyticsFile::FailedWrites() const {
  std::lock_guard lock(mutex_);
  return failed_;
}

void AnalyticsFile::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !handed_.empty(); });
    if (handed_.empty() && stop_) return;
    std::string batch;
    batch.swap(handed_);
    writing_ = true;
    // Released during the disk work, so Flush does not have to wait for a slow write.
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
      // With a limit of 100 and 90 bytes in the file, a 20-byte line would make 110, so it goes to
      // the next file. The size > 0 test lets an empty file take a line of any length.
      if (size > 0 && size + (next - to) > rotateBytes_) break;
      size += next - to;
      to = next;
    }
    // Not even one line fitted, so the file is moved aside and the same line is tried again with
    // the size at 0.
    if (to == from) {
      std::error_code ec;
      std::filesystem::rename(file_, OldPath(), ec);
      size_ = 0;
      continue;
    }
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out.write(batch.data() + from, static_cast<std::streamsize>(to - from));
    out.flush();
    if (!out) {
      std::lock_guard lock(mutex_);
      // Counts once per batch, since the first failure ends the batch.
      ++failed_;
      return;
    }
    size_ = size;
    from = to;
  }
}

}  // namespace tw
