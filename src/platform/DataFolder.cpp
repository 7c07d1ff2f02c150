/*
 * Reads, writes and deletes files inside one folder, whose path the constructor makes absolute.
 * File arguments pass through Resolve, which gives a full path or throws when it lies outside the
 * folder. Failed reads, writes and deletions throw with the path and the system's reason, while
 * Exists answers false. WriteAllText works through a temp file and a rename; Create opens the
 * target itself.
 */
#include "platform/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/Log.h"

namespace tw {
namespace fs = std::filesystem;

namespace {

// Unset and empty variables both give "", so DefaultDir tests them alike; a null pointer must not
// reach the string constructor.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

[[noreturn]] void Throw(const std::string& what, const fs::path& path, int err) {
  throw std::runtime_error(what + " " + path.string() + ": " + std::strerror(err));
}

// Writes all bytes, retrying short writes and interruptions; false with errno set on failure.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A short write moves on by what was taken: 100 bytes with 60 written leaves 40 for the next
    // round.
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Makes a finished rename durable; a failure here does not undo the write, so it is ignored.
void SyncDirectory(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

DataFolder::DataFolder(fs::path dir) {
  dir_ = fs::absolute(dir).lexically_normal();
  // A path ending in a slash has no file name, so "/data/tw/" becomes its parent "/data/tw"; the
  // root keeps its slash.
  if (!dir_.has_filename() && dir_.has_parent_path() && dir_ != dir_.root_path()) dir_ = dir_.parent_path();
  std::error_code ec;
  fs::create_directories(dir_, ec);
  // Only logged, not thrown: WriteAllText and Create try to make the missing folders again.
  if (ec) LogError("data", "cannot create data folder " + dir_.string() + ": " + ec.message());
}

fs::path DataFolder::DefaultDir(const std::string& commandLineOverride) {
  if (!commandLineOverride.empty()) return commandLineOverride;
  if (std::string env = Env("TILEWISE_DATA_DIR"); !env.empty()) return env;
  // Relative XDG paths are invalid by the convention and are ignored.
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "tilewise";
  std::string home = Env("HOME");
  if (home.empty()) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  if (home.empty()) return fs::path(".tilewise");
  return fs::path(home) / ".local" / "share" / "tilewise";
}

fs::path DataFolder::Resolve(const std::string& file) const {
  if (file.empty() || file.find('\0') != std::string::npos)
    throw std::runtime_error("invalid data file name in " + dir_.string());
  fs::path p(file);
  fs::path full = (p.is_absolute() ? p : dir_ / p).lexically_normal();
  // With dir_ "/d", the name "a/../b" normalises to "/d/b" and passes, while "../x" becomes "/x",
  // relative "../x", and is refused. The folder itself gives "." and is refused too.
  fs::path rel = full.lexically_relative(dir_);
  if (rel.empty() || rel == "." || *rel.begin() == ".." || !full.has_filename())
    throw std::runtime_error("refused data file outside " + dir_.string() + ": " + file);
  return full;
}

bool DataFolder::Exists(const std::string& file) const {
  fs::path full;
  try {
    full = Resolve(file);
  } catch (const std::runtime_error& e) {
    LogWarning("data", e.what());
    return false;
  }
  std::error_code ec;
  return fs::exists(full, ec);
}

std::string DataFolder::ReadAllText(const std::string& file) const {
  fs::path full = Resolve(file);
  std::ifstream in(full, std::ios::binary);
  if (!in) Throw("cannot read", full, errno ? errno : ENOENT);
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) Throw("cannot read", full, EIO);
  return std::move(text).str();
}

void DataFolder::WriteAllText(const std::string& file, const std::string& text) const {
  fs::path target = Resolve(file);
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);

  // The temp file sits in the same folder so the final rename never crosses file systems.
  static std::atomic<unsigned> counter{0};
  // Process id and counter keep names apart between processes and threads: the first write of
  // "save" in process 41 uses ".save.tmp-41-0". O_EXCL makes the open fail if that name exists
  // already.
  fs::path temp = target.parent_path() / ("." + target.filename().string() + ".tmp-" +
                                          std::to_string(::getpid()) + "-" + std::to_string(counter++));
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) Throw("cannot write", target, errno);

  int err = 0;
  // The data must reach the disk before the rename; otherwise a crash could leave the new name on
  // an incomplete file.
  if (!WriteAll(fd, text.data(), text.size()) || ::fsync(fd) != 0) err = errno;
  // The descriptor is closed after a failed write too, and the first error is the one kept for the
  // report.
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
  // err was saved because unlink may change errno. The old target is still in place here, as the
  // rename did not succeed.
  if (err != 0) {
    ::unlink(temp.c_str());
    Throw("cannot write", target, err);
  }
  SyncDirectory(target.parent_path());
}

std::ofstream DataFolder::Create(const std::string& file) const {
  fs::path full = Resolve(file);
  std::error_code ec;
  fs::create_directories(full.parent_path(), ec);
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  if (!out) Throw("cannot create", full, errno ? errno : EIO);
  return out;
}

void DataFolder::Delete(const std::string& file) const {
  fs::path full = Resolve(file);
  std::error_code ec;
  fs::remove(full, ec);  // a missing file is not an error
  if (ec) throw std::runtime_error("cannot delete " + full.string() + ": " + ec.message());
}

}  // namespace tw
