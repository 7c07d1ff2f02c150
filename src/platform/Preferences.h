#pragma once
// The persistent key-value store of the player's progress, wallet, settings and daily state.
// Backed by one SQLite table, cached in memory; reads never touch the disk.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tw {

class Preferences {
 public:
  // Opens (or creates) the database file. A file that cannot be read as our database is moved aside to
  // "<file>.corrupt-<n>" with one log line, and the store starts empty. Never returns null.
  static std::unique_ptr<Preferences> Open(const std::filesystem::path& file);
  // A store that lives only in memory (tests, tools).
  static std::unique_ptr<Preferences> InMemory();
  virtual ~Preferences() = default;

  // Reads: the stored value, or the default when the key is absent or holds another type.
  virtual int GetInt(const std::string& key, int def = 0) const = 0;
  virtual int64_t GetInt64(const std::string& key, int64_t def = 0) const = 0;
  virtual float GetFloat(const std::string& key, float def = 0) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual std::vector<std::string> Keys() const = 0;  // sorted
  // The type of the value stored under the key (None when absent); for tools and automation.
  enum class Type { None, Int, Int64, Float, String };
  virtual Type TypeOf(const std::string& key) const {
    // Works through the getters alone: a getter returns the same value for two different defaults only when
    // the key holds its type. Int comes first because an int also reads as int64.
    if (GetInt(key, 0) == GetInt(key, 1)) return Type::Int;
    if (GetInt64(key, 0) == GetInt64(key, 1)) return Type::Int64;
    if (GetFloat(key, 0) == GetFloat(key, 1)) return Type::Float;
    if (GetString(key, "") == GetString(key, "x")) return Type::String;
    return Type::None;
  }

  // Writes replace any value of another type and are visible at once. Writing the value a key already holds
  // changes nothing (and so never overwrites what another instance wrote meanwhile).
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetInt64(const std::string& key, int64_t value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  // First-run defaults. A key this store holds is left as it is. Otherwise the value is read at once, but it
  // is stored only if the file still has no row for the key when it is committed (checked in the same
  // transaction): another instance of the game may have written one since this one started, and that value
  // is then read in instead. A row this store could not read (a blob under a text key) counts as there.
  virtual void SetDefaultInt(const std::string& key, int value) = 0;
  virtual void SetDefaultInt64(const std::string& key, int64_t value) = 0;
  virtual void SetDefaultString(const std::string& key, const std::string& value) = 0;

  // Commits are written behind: the frame that changes a value never waits for the disk. Changes are handed to
  // the store's own writer thread, which commits them (one transaction, synced) a few milliseconds later;
  // changes that wait together are coalesced, the latest value of a key wins. Where there are no threads (the
  // browser build) the commit runs at once.
  // Hands every change so far to the writer now; returns at once. Nothing waits for a file that another
  // process holds locked: the changes stay with the writer and go once it is free (one log line).
  virtual void Save() = 0;
  // Hands every change over and waits until the writer has tried to commit all of it, keys that failed before
  // included (on quit, when the window goes to the background, before a file is read back). A locked file is
  // not waited for here either; the store's end waits a while for it.
  virtual void Flush() = 0;
  // Called by the frame loop at the end of every frame: hands the frame's changes over, so a crash (even
  // kill -9) loses at most what the last few milliseconds wrote.
  virtual void EndFrame() = 0;
};

}  // namespace tw
