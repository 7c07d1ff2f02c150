#include "platform/Preferences.h"

#include <sqlite3.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>

#include "platform/Log.h"
#include "platform/base/Portable.h"

namespace tw {
namespace {

constexpr std::string_view kTag = "prefs";
// How long opening and closing a store wait for another instance's write before giving up on the moment.
// Commits during play never wait: a file that is busy is tried again at a later frame.
constexpr int kBusyMilliseconds = 3000;
constexpr int kBusyPauseMilliseconds = 20;

// Type codes of the "type" column; never renumber them, they are on players' disks.
enum TypeCode : int { kInt = 1, kInt64 = 2, kFloat = 3, kString = 4 };

using Value = std::variant<int32_t, int64_t, float, std::string>;

// A key's change as the writer gets it: its value (none: deleted) and whether it is a first-run default.
struct Change {
  std::optional<Value> value;
  bool isDefault = false;
};
using Changes = std::map<std::string, Change, std::less<>>;

// Puts a later change of a key over an earlier one. A default that follows a value or a deletion this store
// made replaces the row those left, whatever the file holds.
void Merge(Changes& into, const std::string& key, Change later) {
  if (auto it = into.find(key); it != into.end() && later.isDefault && !it->second.isDefault) later.isDefault = false;
  into[key] = std::move(later);
}

// What the writer holds back for a later try: nothing, changes that met another process's lock (tried again
// at the next frame), or values the disk would not take (tried again about once a second, and at a flush).
enum HeldKind : int { kHeldNothing = 0, kHeldLocked = 1, kHeldFailed = 2 };
// Frames between tries of values the disk would not take.
constexpr int kRetryFrames = 60;

int CodeOf(const Value& v) {
  switch (v.index()) {
    case 0: return kInt;
    case 1: return kInt64;
    case 2: return kFloat;
    default: return kString;
  }
}

// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { Reset(); }
  void Reset() {
    if (stmt_) sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
  int Prepare(sqlite3* db, const char* sql) {
    Reset();
    return sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Why an open failed, and whether the file itself is at fault (set aside) or not (keep the file).
struct OpenError {
  std::string message;
  int code = SQLITE_OK;
  bool fileAtFault = false;
};

// Only what SQLite itself calls damage sets a file aside; a full disk, a read-only folder, a busy file or a
// table of another shape (a newer game's, perhaps) leave it as it is.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Plain words for the likely cause of an open error that keeps the file.
std::string LikelyCause(int rc) {
  switch (rc & 0xff) {
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_IOERR:
      return rc == SQLITE_IOERR_SHMSIZE || rc == SQLITE_IOERR_WRITE || rc == SQLITE_IOERR_FSYNC
                 ? "the disk may be full"
                 : "the disk could not be read or written";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN: return "the folder or the file may be read-only";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "another instance of the game may be using it";
    case SQLITE_ERROR: return "it holds a preferences table of another shape";
    default: return "it could not be opened";
  }
}

// The largest magnitude a float holds; a stored REAL beyond it would read as inf.
constexpr double kMaxFloat = 3.4028234663852886e38;

// A path as an SQLite URI, for opening with URI parameters.
std::string FileUri(const std::filesystem::path& file) {
  static const char* kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '.' || c == '-' || c == '_';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

class SqlitePreferences final : public Preferences {
 public:
  SqlitePreferences() = default;
  ~SqlitePreferences() override {
    HandOver(false);
    StopWriter();
    // The last chance for changes held back by a busy file: this one may wait a while.
    if (db_) sqlite3_busy_timeout(db_, kBusyMilliseconds);
    Write(std::exchange(held_, {}), true);
    CloseDb();
  }

  // From here on commits go to a thread of their own (where threads exist).
  void StartWriter() {
    if (kThreadsAvailable && db_ && !writer_.joinable()) writer_ = std::thread([this] { RunWriter(); });
  }

  // Opens the file, checks it is our database and loads every row into the cache.
  bool OpenDb(const std::filesystem::path& file, OpenError& err) {
    CloseDb();
    cache_.clear();
    dirty_.clear();
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, err);
    sqlite3_extended_result_codes(db_, 1);
    // Another instance of the game writing at the same moment is waited for, not taken for damage.
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    // Everything is checked before the first write, so a file that is set aside keeps its exact bytes.
    if ((rc = QuickCheck()) != SQLITE_OK) return Fail(rc, err);
    bool hasTable = false;
    if ((rc = HasPrefsTable(hasTable)) != SQLITE_OK) return Fail(rc, err);
    if (hasTable && (rc = LoadAll()) != SQLITE_OK) return Fail(rc, err);
    // WAL + FULL: each committed frame is on disk before the commit returns, with one sync per commit.
    if ((rc = Exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return Fail(rc, err);
    if ((rc = Exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return Fail(rc, err);
    // Idempotent and in one transaction: several instances starting at once on a fresh folder all succeed.
    if (!hasTable) {
      rc = Exec("BEGIN IMMEDIATE");
      if (rc == SQLITE_OK)
        rc = Exec(
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER, "
            "fvalue REAL, svalue TEXT)");
      if (rc == SQLITE_OK) rc = Exec("COMMIT");
      if (rc != SQLITE_OK) {
        Exec("ROLLBACK");
        return Fail(rc, err);
      }
    }
    if ((rc = PrepareStatements()) != SQLITE_OK) return Fail(rc, err);
    // From here on the frames commit, and a frame never waits for the file.
    sqlite3_busy_timeout(db_, 0);
    return true;
  }

  // Reads every row through a connection that writes nothing, for a file that cannot be opened for writing:
  // first as SQLite normally reads it (its write-ahead log included), else the main file alone, as it lies.
  // The store then works from memory. False with the reason when nothing could be read.
  bool LoadReadOnly(const std::filesystem::path& file, std::string& why) {
    CloseDb();
    cache_.clear();
    dirty_.clear();
    const std::string uri = FileUri(file);
    for (const std::string& name : {uri + "?mode=ro", uri + "?immutable=1"}) {
      int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
      bool hasTable = false;
      if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyMilliseconds);
        rc = HasPrefsTable(hasTable);
      }
      if (rc == SQLITE_OK && hasTable) rc = LoadAll();
      if (rc != SQLITE_OK) why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      else if (!hasTable) why = "it has no preferences table";
      CloseDb();
      if (rc == SQLITE_OK && hasTable) return true;
      cache_.clear();
    }
    return false;
  }

  void CloseDb() {
    upsert_.Reset();
    insertDefault_.Reset();
    readRow_.Reset();
    erase_.Reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
  }

  // Leaves the store working from memory only (nothing is written).
  void Detach() {
    CloseDb();
    cache_.clear();
    dirty_.clear();
    defaults_.clear();
  }

  int GetInt(const std::string& key, int def) const override {
    auto it = cache_.find(key);
    if (it == cache_.end()) return def;
    if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return def;
  }
  int64_t GetInt64(const std::string& key, int64_t def) const override {
    auto it = cache_.find(key);
    if (it == cache_.end()) return def;
    if (auto* v = std::get_if<int64_t>(&it->second)) return *v;
    if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return def;
  }
  float GetFloat(const std::string& key, float def) const override {
    auto it = cache_.find(key);
    if (it == cache_.end()) return def;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return def;
  }
  std::string GetString(const std::string& key, const std::string& def) const override {
    auto it = cache_.find(key);
    if (it == cache_.end()) return def;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return def;
  }
  bool HasKey(const std::string& key) const override { return cache_.count(key) != 0; }
  Type TypeOf(const std::string& key) const override {
    auto it = cache_.find(key);
    if (it == cache_.end()) return Type::None;
    static constexpr Type kTypes[] = {Type::Int, Type::Int64, Type::Float, Type::String};
    return kTypes[it->second.index()];
  }
  std::vector<std::string> Keys() const override {
    std::vector<std::string> keys;
    keys.reserve(cache_.size());
    for (const auto& [k, v] : cache_) keys.push_back(k);
    return keys;
  }

  void SetInt(const std::string& key, int value) override { Put(key, Value(std::in_place_index<0>, value)); }
  void SetInt64(const std::string& key, int64_t value) override {
    Put(key, Value(std::in_place_index<1>, value));
  }
  void SetFloat(const std::string& key, float value) override { Put(key, Value(std::in_place_index<2>, value)); }
  void SetString(const std::string& key, const std::string& value) override {
    Put(key, Value(std::in_place_index<3>, value));
  }
  void DeleteKey(const std::string& key) override {
    defaults_.erase(key);
    adoptable_.erase(key);
    if (cache_.erase(key) != 0 || dirty_.count(key) != 0) dirty_.insert(key);
  }
  void SetDefaultInt(const std::string& key, int value) override {
    PutDefault(key, Value(std::in_place_index<0>, value));
  }
  void SetDefaultInt64(const std::string& key, int64_t value) override {
    PutDefault(key, Value(std::in_place_index<1>, value));
  }
  void SetDefaultString(const std::string& key, const std::string& value) override {
    PutDefault(key, Value(std::in_place_index<3>, value));
  }

  void Save() override { HandOver(false); }
  void Flush() override {
    const uint64_t ticket = HandOver(true);
    if (writer_.joinable()) {
      std::unique_lock<std::mutex> hold(lock_);
      tried_.wait(hold, [&] { return triedUpTo_ >= ticket; });
    }
    TakeAdopted();
  }
  void EndFrame() override {
    HandOver(false);
    const int held = heldKind_.load(std::memory_order_relaxed);
    if (held == kHeldLocked || (held == kHeldFailed && ++framesSinceRetry_ >= kRetryFrames)) {
      framesSinceRetry_ = 0;
      RetryHeld(held == kHeldFailed);
    }
    if (hasAdopted_.load(std::memory_order_relaxed)) TakeAdopted();
  }

 private:
  // Gives the changes since the last hand-over to the writer (or, without a writer thread, commits them now);
  // retryAll also asks for keys that failed before. Returns the hand-over's number, for Flush.
  uint64_t HandOver(bool retryAll) {
    if (dirty_.empty() && !retryAll) return 0;
    Changes batch;
    for (const std::string& key : dirty_) {
      auto it = cache_.find(key);
      const bool isDefault = defaults_.count(key) != 0;
      if (isDefault) adoptable_.insert(key);
      batch[key] = Change{it == cache_.end() ? std::nullopt : std::optional<Value>(it->second), isDefault};
    }
    dirty_.clear();
    defaults_.clear();
    if (!writer_.joinable()) {
      for (auto& [key, change] : held_) batch.emplace(key, std::move(change));  // later changes win
      held_.clear();
      Write(std::move(batch), retryAll);
      TakeAdopted();
      return 0;
    }
    uint64_t ticket = 0;
    {
      const std::lock_guard<std::mutex> hold(lock_);
      for (auto& [key, change] : batch) Merge(waiting_, key, std::move(change));
      if (retryAll) retryAll_ = true;
      ticket = ++handedOver_;
    }
    wake_.notify_one();
    return ticket;
  }

  // Asks for another try of what the writer holds back (values that failed before too when stuckToo).
  void RetryHeld(bool stuckToo) {
    if (!writer_.joinable()) {
      Write(std::exchange(held_, {}), stuckToo);
      return;
    }
    {
      const std::lock_guard<std::mutex> hold(lock_);
      retryHeld_ = true;
      if (stuckToo) retryAll_ = true;
    }
    wake_.notify_one();
  }

  // The values the writer read in for defaults the file already had, unless the player set the key since.
  void TakeAdopted() {
    std::map<std::string, Value, std::less<>> adopted;
    {
      const std::lock_guard<std::mutex> hold(lock_);
      adopted.swap(adopted_);
      hasAdopted_ = false;
    }
    for (auto& [key, value] : adopted)
      if (adoptable_.erase(key) != 0) cache_[key] = std::move(value);
  }

  void StopWriter() {
    if (!writer_.joinable()) return;
    {
      const std::lock_guard<std::mutex> hold(lock_);
      stop_ = true;
    }
    wake_.notify_all();
    writer_.join();
  }

  // The writer thread: commits what is handed over, and retries what is held back.
  void RunWriter() {
    LetFramesGoFirst();  // else the frame that hands a change over waits out the commit's CPU part
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
      wake_.wait(hold, [this] { return stop_ || retryAll_ || retryHeld_ || !waiting_.empty(); });
      if (stop_ && waiting_.empty()) return;  // what is held back is the store's end's to try
      Changes batch;
      batch.swap(waiting_);
      const bool retryAll = std::exchange(retryAll_, false);
      retryHeld_ = false;
      const uint64_t upTo = handedOver_;
      hold.unlock();
      for (auto& [key, change] : held_) {
        // Held changes are older than anything handed over since.
        auto it = batch.find(key);
        if (it == batch.end()) batch.emplace(key, std::move(change));
        else if (it->second.isDefault && !change.isDefault) it->second.isDefault = false;
      }
      held_.clear();
      Write(std::move(batch), retryAll);
      hold.lock();
      triedUpTo_ = upTo;
      tried_.notify_all();
    }
  }

  void Put(const std::string& key, Value v) {
    // The same value again is no change: writing it would only overwrite what another instance of the game
    // may have stored since this one read the file.
    if (const auto it = cache_.find(key); it != cache_.end() && it->second == v) return;
    cache_[key] = std::move(v);
    dirty_.insert(key);
    defaults_.erase(key);  // the player's own value, stored whatever the file holds
    adoptable_.erase(key);
  }

  void PutDefault(const std::string& key, Value v) {
    if (cache_.count(key) != 0) return;
    cache_[key] = std::move(v);
    dirty_.insert(key);
    defaults_.insert(key);
  }

  // The writer's side from here on (the writer thread, or the caller where there is none).
  // Writes the changes (those of keys that failed before only when retryStuck) in one transaction. When that
  // fails, each key is written on its own, so that one value the disk cannot take does not hold back the rest.
  // Keys that still fail are held back for a later try; the failure is logged once until every key is saved.
  void Write(Changes batch, bool retryStuck) {
    if (batch.empty() || !db_) return;
    Changes later;
    std::vector<std::string> keys;
    for (auto it = batch.begin(); it != batch.end();) {
      if (retryStuck || stuck_.count(it->first) == 0) {
        keys.push_back((it++)->first);
      } else {
        auto node = batch.extract(it++);
        later.insert(std::move(node));
      }
    }
    held_ = std::move(later);
    heldKind_ = held_.empty() ? kHeldNothing : kHeldFailed;
    if (keys.empty()) return;
    int rc = WriteKeys(batch, keys.begin(), keys.end());
    if (IsBusy(rc)) {
      // Another process holds the file: everything is held back and goes at a later try. Writing key by key
      // would only meet the same lock.
      if (!locked_)
        LogWarning(kTag, "the preferences file is locked by another process (" + std::string(sqlite3_errstr(rc)) +
                             "); " + std::to_string(batch.size() + held_.size()) +
                             " change(s) are kept in memory and saved once it is free");
      locked_ = true;
      heldKind_ = kHeldLocked;
      for (auto& [key, change] : batch) held_.emplace(key, std::move(change));
      return;
    }
    if (locked_) LogLine(kTag, "the preferences file is free again; the changes kept in memory are saved");
    locked_ = false;
    if (rc == SQLITE_OK) {
      for (const std::string& key : keys) stuck_.erase(key);
    } else {
      std::string failedKey;
      int failedRc = rc;
      for (auto it = keys.begin(); it != keys.end(); ++it) {
        rc = keys.size() == 1 ? failedRc : WriteKeys(batch, it, it + 1);
        if (rc == SQLITE_OK) {
          stuck_.erase(*it);
        } else {
          stuck_.insert(*it);
          held_[*it] = std::move(batch[*it]);
          if (failedKey.empty()) {
            failedKey = *it;
            failedRc = rc;
          }
        }
      }
      if (!stuck_.empty() && !failing_)
        LogWarning(kTag, "could not save " + std::to_string(stuck_.size()) + " preference(s), the first \"" +
                             failedKey + "\" (" + sqlite3_errstr(failedRc) +
                             "); the others are saved, these will be retried");
    }
    failing_ = !stuck_.empty();
    heldKind_ = held_.empty() ? kHeldNothing : kHeldFailed;
  }

  template <class It>
  int WriteKeys(const Changes& batch, It begin, It end) {
    int rc = Exec("BEGIN IMMEDIATE");
    for (It it = begin; rc == SQLITE_OK && it != end; ++it) rc = WriteKey(*it, batch.find(*it)->second);
    if (rc == SQLITE_OK) rc = Exec("COMMIT");
    if (rc != SQLITE_OK) Exec("ROLLBACK");
    return rc;
  }

  static bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

  int WriteKey(const std::string& key, const Change& change) {
    const bool isDefault = change.value && change.isDefault;
    sqlite3_stmt* s = !change.value ? erase_.get() : isDefault ? insertDefault_.get() : upsert_.get();
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (change.value) {
      const Value& v = *change.value;
      sqlite3_bind_int(s, 2, CodeOf(v));
      if (auto* i = std::get_if<int32_t>(&v)) sqlite3_bind_int64(s, 3, *i);
      if (auto* i = std::get_if<int64_t>(&v)) sqlite3_bind_int64(s, 3, *i);
      if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(s, 4, *f);
      if (auto* t = std::get_if<std::string>(&v))
        sqlite3_bind_text(s, 5, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    }
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) return rc;
    // A default the file already had a row for (inside this transaction): that value is the one to read.
    if (isDefault && sqlite3_changes(db_) == 0) return AdoptStoredValue(key);
    return SQLITE_OK;
  }

  int AdoptStoredValue(const std::string& key) {
    sqlite3_stmt* s = readRow_.get();
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      bool inRange = true;
      // A row this store cannot read stays in the file as it is; this run goes on with the default.
      if (std::optional<Value> v = DecodeRow(s, inRange); v) {
        const std::lock_guard<std::mutex> hold(lock_);
        adopted_[key] = std::move(*v);
        hasAdopted_ = true;
      }
      rc = SQLITE_DONE;
    }
    sqlite3_reset(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  // The value of a row of (key, type, ivalue, fvalue, svalue); nothing for a value of the wrong kind (inRange
  // false when it is only too large for its type). A blob under a text key is not text: nothing.
  static std::optional<Value> DecodeRow(sqlite3_stmt* s, bool& inRange) {
    const int type = sqlite3_column_int(s, 1);
    const int column = type == kFloat ? 3 : type == kString ? 4 : 2;
    const int stored = sqlite3_column_type(s, column);
    inRange = true;
    if (type == kInt && stored == SQLITE_INTEGER) {
      const int64_t v = sqlite3_column_int64(s, 2);
      inRange = v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
      if (inRange) return Value(std::in_place_index<0>, static_cast<int32_t>(v));
    } else if (type == kInt64 && stored == SQLITE_INTEGER) {
      return Value(std::in_place_index<1>, sqlite3_column_int64(s, 2));
    } else if (type == kFloat && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
      const double v = sqlite3_column_double(s, 3);
      inRange = std::isfinite(v) && std::fabs(v) <= kMaxFloat;
      if (inRange) return Value(std::in_place_index<2>, static_cast<float>(v));
    } else if (type == kString && stored != SQLITE_NULL && stored != SQLITE_BLOB) {
      const void* text = sqlite3_column_blob(s, 4);
      const int n = sqlite3_column_bytes(s, 4);
      return Value(std::in_place_index<3>, text ? std::string(static_cast<const char*>(text), n) : std::string());
    } else if (type == kString && stored == SQLITE_NULL) {
      return Value(std::in_place_index<3>, std::string());
    }
    return std::nullopt;
  }

  // A tampered or foreign row (a value of the wrong kind, an integer beyond its type, a real beyond a float)
  // is left out rather than read as something else; one line counts them.
  int LoadAll() {
    Statement q;
    int rc = q.Prepare(db_, "SELECT key, type, ivalue, fvalue, svalue FROM prefs");
    if (rc != SQLITE_OK) return rc;
    int skipped = 0, outOfRange = 0, blobs = 0;
    std::string firstOutOfRange, firstBlob;
    while ((rc = sqlite3_step(q.get())) == SQLITE_ROW) {
      sqlite3_stmt* s = q.get();
      const void* keyBytes = sqlite3_column_blob(s, 0);
      if (!keyBytes && sqlite3_column_type(s, 0) == SQLITE_NULL) {
        ++skipped;
        continue;
      }
      std::string key = keyBytes ? std::string(static_cast<const char*>(keyBytes), sqlite3_column_bytes(s, 0))
                                 : std::string();
      bool inRange = true;
      std::optional<Value> value = DecodeRow(s, inRange);
      if (value) {
        cache_[key] = std::move(*value);
      } else if (!inRange) {
        if (outOfRange++ == 0) firstOutOfRange = key;
      } else if (sqlite3_column_int(s, 1) == kString && sqlite3_column_type(s, 4) == SQLITE_BLOB) {
        if (blobs++ == 0) firstBlob = key;
      } else {
        ++skipped;
      }
    }
    if (skipped > 0) LogWarning(kTag, "skipped " + std::to_string(skipped) + " malformed entries");
    if (blobs > 0)
      LogWarning(kTag, std::to_string(blobs) + " text value(s) are stored as binary data (the first: " +
                           QuotedForLog(firstBlob) + "); they read as absent and stay as they are until changed");
    if (outOfRange > 0)
      LogWarning(kTag, "skipped " + std::to_string(outOfRange) +
                           " entries whose value is out of range for its type (the first: \"" + firstOutOfRange +
                           "\"); they read as absent");
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  int HasPrefsTable(bool& has) {
    Statement q;
    int rc = q.Prepare(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(q.get());
    has = rc == SQLITE_ROW;
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  // Fails on a "prefs" table of another shape.
  int PrepareStatements() {
    int rc = upsert_.Prepare(db_, "INSERT OR REPLACE INTO prefs(key, type, ivalue, fvalue, svalue) "
                                  "VALUES(?1, ?2, ?3, ?4, ?5)");
    if (rc == SQLITE_OK)
      rc = insertDefault_.Prepare(db_, "INSERT OR IGNORE INTO prefs(key, type, ivalue, fvalue, svalue) "
                                       "VALUES(?1, ?2, ?3, ?4, ?5)");
    if (rc == SQLITE_OK)
      rc = readRow_.Prepare(db_, "SELECT key, type, ivalue, fvalue, svalue FROM prefs WHERE key = ?1");
    if (rc == SQLITE_OK) rc = erase_.Prepare(db_, "DELETE FROM prefs WHERE key = ?1");
    return rc;
  }

  int QuickCheck() {
    Statement q;
    int rc = q.Prepare(db_, "PRAGMA quick_check");
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(q.get());
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
    return text && std::string_view(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
  }

  int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

  bool Fail(int rc, OpenError& err) {
    err.message = db_ && sqlite3_errcode(db_) != SQLITE_OK ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    err.code = rc;
    err.fileAtFault = IsDamage(rc);
    CloseDb();
    return false;
  }

  // The game's side (the thread that owns the store).
  std::map<std::string, Value, std::less<>> cache_;
  std::set<std::string> dirty_;  // keys written or deleted since the last hand-over
  std::set<std::string> defaults_;  // dirty keys holding a first-run default, stored only where the file has none
  std::set<std::string> adoptable_;  // defaults handed over that the file's own value may still replace
  int framesSinceRetry_ = 0;

  // Between the two sides, under lock_.
  std::mutex lock_;
  std::condition_variable wake_, tried_;
  Changes waiting_;  // handed over, not yet taken by the writer
  std::map<std::string, Value, std::less<>> adopted_;  // the file's values found for defaults handed over
  std::atomic<bool> hasAdopted_{false};
  std::atomic<int> heldKind_{kHeldNothing};  // what held_ holds, for the game's side to ask for a retry
  bool retryAll_ = false;
  bool retryHeld_ = false;
  bool stop_ = false;
  uint64_t handedOver_ = 0;  // hand-overs so far
  uint64_t triedUpTo_ = 0;   // hand-overs the writer has tried to commit
  std::thread writer_;

  // The writer's side (its thread; the store's end after the thread stopped).
  sqlite3* db_ = nullptr;
  Statement upsert_, insertDefault_, readRow_, erase_;
  Changes held_;                 // changes that met a lock or failed, for a later try
  std::set<std::string> stuck_;  // keys whose last write failed
  bool failing_ = false;
  bool locked_ = false;  // the last commit met another process's lock
};

// Moves the file (and SQLite's companion files) to the first free "<file>.corrupt-<n>"; empty on failure.
std::filesystem::path SetAside(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (int n = 1; n < 10000; ++n) {
    fs::path aside = file;
    aside += ".corrupt-" + std::to_string(n);
    if (fs::exists(aside, ec) || fs::exists(fs::path(aside) += "-wal", ec)) continue;
    fs::rename(file, aside, ec);
    if (ec) return {};
    // A stale write-ahead log beside a fresh database would be replayed into it: it goes along.
    for (const char* suffix : {"-wal", "-shm"}) {
      fs::path companion = file;
      companion += suffix;
      if (fs::exists(companion, ec)) {
        fs::path to = aside;
        to += suffix;
        fs::rename(companion, to, ec);
        if (ec) fs::remove(companion, ec);
      }
    }
    return aside;
  }
  return {};
}

}  // namespace

std::unique_ptr<Preferences> Preferences::Open(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  auto prefs = std::make_unique<SqlitePreferences>();
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  // SQLite takes an empty file for an empty database without a word; the player should hear of it.
  const bool wasEmpty = fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0 && !ec;
  OpenError err;
  // SQLite answers some lock upgrades (the switch to WAL while another instance opens the same fresh file)
  // with "busy" at once instead of waiting; every step of the open can be repeated, so the whole open is.
  bool opened = false;
  for (int waited = 0;; waited += kBusyPauseMilliseconds) {
    opened = prefs->OpenDb(file, err);
    const int primary = err.code & 0xff;
    if (opened || (primary != SQLITE_BUSY && primary != SQLITE_LOCKED) || waited >= kBusyMilliseconds) break;
    sqlite3_sleep(kBusyPauseMilliseconds);
  }
  if (opened) {
    prefs->StartWriter();
    if (wasEmpty) LogWarning(kTag, "preferences file " + file.string() + " is empty; starting with defaults");
    return prefs;
  }
  if (!err.fileAtFault) {
    // Not damage: the file stays exactly as it is, and what it holds is still the player's.
    std::string why;
    const bool read = fs::exists(file, ec) && prefs->LoadReadOnly(file, why);
    const std::string opening = "cannot open preferences file " + file.string() + " for writing (" +
                                err.message + "; " + LikelyCause(err.code) + "); the file is left as it is";
    if (read)
      LogError(kTag, opening + ", its " + std::to_string(prefs->Keys().size()) +
                         " values are read, and changes are kept in memory for this run");
    else if (fs::exists(file, ec))
      LogError(kTag, opening + ", its values could not be read either (" + why +
                         "); starting with defaults, kept in memory for this run");
    else
      LogError(kTag, opening + "; starting with defaults, kept in memory for this run");
    return prefs;
  }
  fs::path aside = SetAside(file);
  if (aside.empty()) {
    LogError(kTag, "damaged preferences file " + file.string() + " (" + err.message +
                       ") could not be moved aside; starting with defaults, kept in memory for this run");
    prefs->Detach();
    return prefs;
  }
  LogWarning(kTag, "damaged preferences file " + file.string() + " (" + err.message + ") moved to " +
                       aside.string() + "; starting with defaults");
  OpenError again;
  if (prefs->OpenDb(file, again)) {
    prefs->StartWriter();
    return prefs;
  }
  LogError(kTag, "cannot create " + file.string() + " (" + again.message +
                     "); keeping preferences in memory for this run");
  prefs->Detach();
  return prefs;
}

std::unique_ptr<Preferences> Preferences::InMemory() { return std::make_unique<SqlitePreferences>(); }

}  // namespace tw
