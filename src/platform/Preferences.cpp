#include "platform/Preferences.h"

#include <sqlite3.h>

#include <map>
#include <set>
#include <string_view>
#include <system_error>
#include <variant>

#include "platform/Log.h"

namespace tw {
namespace {

constexpr std::string_view kTag = "prefs";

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

// Why an open failed, and whether the file itself is at fault (set aside) or the moment is (keep the file).
struct OpenError {
  std::string message;
  bool fileAtFault = true;
};

class SqlitePreferences final : public Preferences {
 public:
  SqlitePreferences() = default;
  ~SqlitePreferences() override {
    Commit();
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
    // Another game process holding the file briefly should not look like corruption.
    sqlite3_busy_timeout(db_, 2000);
    // Everything is checked before the first write, so a file that is set aside keeps its exact bytes.
    if ((rc = QuickCheck()) != SQLITE_OK) return Fail(rc, err);
    bool hasTable = false;
    if ((rc = HasPrefsTable(hasTable)) != SQLITE_OK) return Fail(rc, err);
    if (hasTable && (rc = PrepareStatements()) != SQLITE_OK) return Fail(rc, err);
    if (hasTable && (rc = LoadAll()) != SQLITE_OK) return Fail(rc, err);
    // WAL + FULL: each committed frame is on disk before the commit returns, with one sync per commit.
    if ((rc = Exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return Fail(rc, err);
    if ((rc = Exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return Fail(rc, err);
    if (!hasTable) {
      rc = Exec(
          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER, "
          "fvalue REAL, svalue TEXT)");
      if (rc != SQLITE_OK || (rc = PrepareStatements()) != SQLITE_OK) return Fail(rc, err);
    }
    return true;
  }

  void CloseDb() {
    upsert_.Reset();
    erase_.Reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
  }

  // Leaves the store working from memory only (nothing is written).
  void Detach() {
    CloseDb();
    cache_.clear();
    dirty_.clear();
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
    if (cache_.erase(key) != 0 || dirty_.count(key) != 0) dirty_.insert(key);
  }

  void Save() override { Commit(); }
  void EndFrame() override {
    if (!dirty_.empty()) Commit();
  }

 private:
  void Put(const std::string& key, Value v) {
    cache_[key] = std::move(v);
    dirty_.insert(key);
  }

  // Writes every dirty key in one transaction. On failure the keys stay dirty and are retried at the next
  // commit; the failure is logged once until a commit succeeds again.
  void Commit() {
    if (dirty_.empty()) return;
    if (!db_) {
      dirty_.clear();
      return;
    }
    int rc = Exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
      for (const std::string& key : dirty_) {
        rc = WriteKey(key);
        if (rc != SQLITE_OK) break;
      }
      if (rc == SQLITE_OK) rc = Exec("COMMIT");
      if (rc != SQLITE_OK) Exec("ROLLBACK");
    }
    if (rc == SQLITE_OK) {
      dirty_.clear();
      failing_ = false;
    } else if (!failing_) {
      failing_ = true;
      LogLine(kTag, std::string("could not save preferences (") + sqlite3_errstr(rc) + "); will retry");
    }
  }

  int WriteKey(const std::string& key) {
    auto it = cache_.find(key);
    sqlite3_stmt* s = it == cache_.end() ? erase_.get() : upsert_.get();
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
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  int LoadAll() {
    Statement q;
    int rc = q.Prepare(db_, "SELECT key, type, ivalue, fvalue, svalue FROM prefs");
    if (rc != SQLITE_OK) return rc;
    int skipped = 0;
    while ((rc = sqlite3_step(q.get())) == SQLITE_ROW) {
      sqlite3_stmt* s = q.get();
      const void* keyBytes = sqlite3_column_blob(s, 0);
      if (!keyBytes && sqlite3_column_type(s, 0) == SQLITE_NULL) {
        ++skipped;
        continue;
      }
      std::string key = keyBytes ? std::string(static_cast<const char*>(keyBytes), sqlite3_column_bytes(s, 0))
                                 : std::string();
      switch (sqlite3_column_int(s, 1)) {
        case kInt: cache_[key] = Value(std::in_place_index<0>, sqlite3_column_int(s, 2)); break;
        case kInt64: cache_[key] = Value(std::in_place_index<1>, sqlite3_column_int64(s, 2)); break;
        case kFloat:
          cache_[key] = Value(std::in_place_index<2>, static_cast<float>(sqlite3_column_double(s, 3)));
          break;
        case kString: {
          const void* text = sqlite3_column_blob(s, 4);
          int n = sqlite3_column_bytes(s, 4);
          cache_[key] = Value(std::in_place_index<3>, text ? std::string(static_cast<const char*>(text), n)
                                                            : std::string());
          break;
        }
        default: ++skipped;
      }
    }
    if (skipped > 0) LogLine(kTag, "skipped " + std::to_string(skipped) + " malformed entries");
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
    err.message = sqlite3_errstr(rc);
    int primary = rc & 0xff;
    err.fileAtFault = !(primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_FULL ||
                        primary == SQLITE_NOMEM || primary == SQLITE_INTERRUPT);
    CloseDb();
    return false;
  }

  sqlite3* db_ = nullptr;
  Statement upsert_, erase_;
  std::map<std::string, Value, std::less<>> cache_;
  std::set<std::string> dirty_;  // keys written or deleted since the last commit
  bool failing_ = false;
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
  auto prefs = std::make_unique<SqlitePreferences>();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  OpenError err;
  if (prefs->OpenDb(file, err)) return prefs;
  if (!err.fileAtFault) {
    LogLine(kTag, "cannot open " + file.string() + " (" + err.message +
                      "); keeping preferences in memory for this run");
    prefs->Detach();
    return prefs;
  }
  std::filesystem::path aside = SetAside(file);
  if (aside.empty()) {
    LogLine(kTag, "unreadable preferences file " + file.string() + " (" + err.message +
                      ") could not be moved aside; keeping preferences in memory for this run");
    prefs->Detach();
    return prefs;
  }
  LogLine(kTag, "unreadable preferences file " + file.string() + " (" + err.message + ") moved to " +
                    aside.string() + "; starting with defaults");
  OpenError again;
  if (prefs->OpenDb(file, again)) return prefs;
  LogLine(kTag, "cannot create " + file.string() + " (" + again.message +
                    "); keeping preferences in memory for this run");
  prefs->Detach();
  return prefs;
}

std::unique_ptr<Preferences> Preferences::InMemory() { return std::make_unique<SqlitePreferences>(); }

}  // namespace tw
