#include "platform/Preferences.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <variant>

#include "platform/Log.h"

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
    // The last chance for changes held back by a busy file: this one may wait a while.
    if (db_) sqlite3_busy_timeout(db_, kBusyMilliseconds);
    Commit(true);
    CloseDb();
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

  void Save() override { Commit(true); }
  void EndFrame() override {
    if (dirty_.empty()) return;
    // Keys that failed are retried about once a second, not every frame; new changes go at once.
    Commit(++framesSinceRetry_ >= kRetryFrames);
  }

 private:
  // Frames between retries of keys that could not be written.
  static constexpr int kRetryFrames = 60;

  void Put(const std::string& key, Value v) {
    // The same value again is no change: writing it would only overwrite what another instance of the game
    // may have stored since this one read the file.
    if (const auto it = cache_.find(key); it != cache_.end() && it->second == v) return;
    cache_[key] = std::move(v);
    dirty_.insert(key);
    defaults_.erase(key);  // the player's own value, stored whatever the file holds
    stuck_.erase(key);     // a new value gets a new chance
  }

  void PutDefault(const std::string& key, Value v) {
    if (cache_.count(key) != 0) return;
    cache_[key] = std::move(v);
    dirty_.insert(key);
    defaults_.insert(key);
    stuck_.erase(key);
  }

  // Writes the dirty keys (those that failed before only when retryStuck) in one transaction. When that fails,
  // each key is written on its own, so that one value the disk cannot take does not hold back the rest. Keys
  // that still fail stay dirty for a later commit; the failure is logged once until every key is saved.
  void Commit(bool retryStuck = true) {
    if (dirty_.empty()) return;
    if (!db_) {
      dirty_.clear();
      defaults_.clear();
      return;
    }
    if (retryStuck) framesSinceRetry_ = 0;
    std::vector<std::string> keys;
    for (const std::string& key : dirty_)
      if (retryStuck || stuck_.count(key) == 0) keys.push_back(key);
    if (keys.empty()) return;
    int rc = WriteKeys(keys.begin(), keys.end());
    if (IsBusy(rc)) {
      // Another process holds the file: everything stays in memory and goes at a later frame. Writing key
      // by key would only meet the same lock.
      if (!busy_)
        LogWarning(kTag, "the preferences file is locked by another process (" + std::string(sqlite3_errstr(rc)) +
                             "); " + std::to_string(dirty_.size()) +
                             " change(s) are kept in memory and saved once it is free");
      busy_ = true;
      return;
    }
    if (busy_) LogLine(kTag, "the preferences file is free again; the changes kept in memory are saved");
    busy_ = false;
    if (rc == SQLITE_OK) {
      for (const std::string& key : keys) {
        dirty_.erase(key);
        stuck_.erase(key);
        defaults_.erase(key);
      }
    } else {
      std::string failedKey;
      int failedRc = rc;
      for (auto it = keys.begin(); it != keys.end(); ++it) {
        rc = keys.size() == 1 ? failedRc : WriteKeys(it, it + 1);
        if (rc == SQLITE_OK) {
          dirty_.erase(*it);
          stuck_.erase(*it);
          defaults_.erase(*it);
        } else {
          stuck_.insert(*it);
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
  }

  template <class It>
  int WriteKeys(It begin, It end) {
    int rc = Exec("BEGIN IMMEDIATE");
    for (It it = begin; rc == SQLITE_OK && it != end; ++it) rc = WriteKey(*it);
    if (rc == SQLITE_OK) rc = Exec("COMMIT");
    if (rc != SQLITE_OK) Exec("ROLLBACK");
    return rc;
  }

  static bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

  int WriteKey(const std::string& key) {
    auto it = cache_.find(key);
    const bool isDefault = it != cache_.end() && defaults_.count(key) != 0;
    sqlite3_stmt* s = it == cache_.end() ? erase_.get() : isDefault ? insertDefault_.get() : upsert_.get();
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (it != cache_.end()) {
      const Value& v = it->second;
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
      if (std::optional<Value> v = DecodeRow(s, inRange); v) cache_[key] = std::move(*v);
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

  sqlite3* db_ = nullptr;
  Statement upsert_, insertDefault_, readRow_, erase_;
  std::map<std::string, Value, std::less<>> cache_;
  std::set<std::string> dirty_;  // keys written or deleted since the last commit
  std::set<std::string> stuck_;  // dirty keys whose last write failed
  std::set<std::string> defaults_;  // dirty keys holding a first-run default, stored only where the file has none
  int framesSinceRetry_ = 0;
  bool failing_ = false;
  bool busy_ = false;  // the last commit met another process's lock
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
  if (prefs->OpenDb(file, again)) return prefs;
  LogError(kTag, "cannot create " + file.string() + " (" + again.message +
                     "); keeping preferences in memory for this run");
  prefs->Detach();
  return prefs;
}

std::unique_ptr<Preferences> Preferences::InMemory() { return std::make_unique<SqlitePreferences>(); }

}  // namespace tw
