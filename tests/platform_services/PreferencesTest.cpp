/*
 * Exercises the preference store on real SQLite files in temporary folders. A value set is
 * readable at once from memory, EndFrame hands the changes of a frame to a writer, and Flush, Save
 * or closing the store pushes them towards the file. Most tests therefore close one store and open
 * another on the same path to see what was really kept. Damage, locks and full disks are produced
 * from outside the store, by raw SQLite connections, overwritten bytes, forked processes and the
 * failing file layer. That layer must be created before the connections that use it and outlive
 * them, which the order of declarations takes care of.
 */
#include "platform/Preferences.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "FaultyVfs.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using tw::Preferences;
using tw::test::FaultyVfs;
using tw::test::LogCapture;
using tw::test::TempDir;

namespace {

// Runs SQL on a raw database file, outside the store.
void RawExec(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT only leaves this helper: the failure is recorded, but the calling test goes
  // on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST(Preferences, ValuesSurviveReopenWithTheirTypes) {
  TempDir dir;
  auto file = dir / "prefs.db";
  {
    auto prefs = Preferences::Open(file);
    prefs->SetInt("Coins", 125);
    // Too large for 32 bits, so it comes back whole only if the 64-bit type is kept all the way.
    prefs->SetInt64("LastRewardTime", 1'709'805'600'123LL);
    prefs->SetFloat("MusicVolume", 0.35f);
    prefs->SetString("Language", "Polish");
    // The key contains a quote and SQL text, so it survives only if keys are treated as data and
    // never as part of a statement.
    prefs->SetString("Quote'); DROP TABLE prefs;--", "it's \"quoted\"\n");
    // The lengths are given because a string built from a plain literal would stop at the zero
    // byte.
    prefs->SetString(std::string("nul\0key", 7), std::string("a\0b", 3));
    prefs->SetInt("Temp", 1);
    prefs->DeleteKey("Temp");
    prefs->Save();
    prefs->SetInt("Hint", 3);  // not saved explicitly: the destructor commits it
  }
  auto prefs = Preferences::Open(file);
  EXPECT_EQ(prefs->GetInt("Coins"), 125);
  EXPECT_EQ(prefs->GetInt64("LastRewardTime"), 1'709'805'600'123LL);
  EXPECT_FLOAT_EQ(prefs->GetFloat("MusicVolume"), 0.35f);
  EXPECT_EQ(prefs->GetString("Language"), "Polish");
  EXPECT_EQ(prefs->GetString("Quote'); DROP TABLE prefs;--"), "it's \"quoted\"\n");
  EXPECT_EQ(prefs->GetString(std::string("nul\0key", 7)), std::string("a\0b", 3));
  EXPECT_EQ(prefs->GetInt("Hint"), 3);
  EXPECT_FALSE(prefs->HasKey("Temp"));
  std::vector<std::string> keys = prefs->Keys();
  // Seven keys: the six saved ones that were not deleted, and Hint, which only the destructor
  // wrote.
  EXPECT_EQ(keys.size(), 7u);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST(Preferences, LaterWriteOfAnotherTypeReplacesTheValue) {
  TempDir dir;
  auto file = dir / "prefs.db";
  {
    auto prefs = Preferences::Open(file);
    prefs->SetInt("k", 7);
    EXPECT_EQ(prefs->GetInt64("k"), 7);  // an int reads as int64 too
    EXPECT_EQ(prefs->TypeOf("k"), Preferences::Type::Int);
    prefs->SetString("k", "seven");
    // Once the key holds a string, the int getter returns the caller's default and neither the old
    // 7 nor a conversion.
    EXPECT_EQ(prefs->GetInt("k", -1), -1);
    EXPECT_EQ(prefs->GetString("k"), "seven");
    // Ends the frame between the two changes of type, so the string and the float are handed over
    // separately.
    prefs->EndFrame();
    prefs->SetFloat("k", 7.5f);
    EXPECT_EQ(prefs->GetString("k", "def"), "def");
    EXPECT_EQ(prefs->GetInt("k", -1), -1);
    EXPECT_EQ(prefs->TypeOf("k"), Preferences::Type::Float);
    prefs->EndFrame();
  }
  auto prefs = Preferences::Open(file);
  EXPECT_FLOAT_EQ(prefs->GetFloat("k"), 7.5f);
  EXPECT_EQ(prefs->GetString("k", "def"), "def");
  EXPECT_EQ(prefs->TypeOf("k"), Preferences::Type::Float);
  EXPECT_EQ(prefs->TypeOf("absent"), Preferences::Type::None);
  // Absent keys read as the given default, or the type's zero.
  EXPECT_EQ(prefs->GetInt("absent"), 0);
  EXPECT_EQ(prefs->GetInt("absent", 5), 5);
  EXPECT_EQ(prefs->GetString("absent"), "");
}

TEST(Preferences, GenericTypeOfAgreesWithTheStore) {
  // The base-class TypeOf works for any implementation through the getters alone.
  auto prefs = Preferences::InMemory();
  // Zero and the empty string look just like the getters' own defaults, so they test whether a
  // stored value can be told from an absent one.
  prefs->SetInt("i", 0);
  prefs->SetInt64("l", 1);
  prefs->SetFloat("f", 0);
  prefs->SetString("s", "");
  // The qualified call below skips virtual dispatch and runs the base version on the same object.
  // The last key is never set.
  for (const char* key : {"i", "l", "f", "s", "none"})
    EXPECT_EQ(prefs->Preferences::TypeOf(key), prefs->TypeOf(key)) << key;
}

// The value a raw reader of the file sees under the key, or -1.
int StoredInt(const std::filesystem::path& file, const char* key) {
  sqlite3* db = nullptr;
  sqlite3_stmt* s = nullptr;
  int value = -1;
  // Read-only, so that polling cannot create the file. While the file or its table does not exist
  // yet, the result stays -1.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT ivalue FROM prefs WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int(s, 0);
  }
  // The statement goes first, because sqlite3_close refuses to close a connection that still has
  // one. Both calls accept null, and a connection has to be closed even when opening it failed.
  sqlite3_finalize(s);
  sqlite3_close(db);
  return value;
}

TEST(Preferences, WhatFramesHandedOverReachesTheDiskByItselfAndSurvivesAKill) {
  TempDir dir;
  auto file = dir / "prefs.db";
  // The parent has no store open at this point. SQLite connections must not be carried across a
  // fork, and threads are not copied to the child.
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto prefs = Preferences::Open(file);
    prefs->SetInt("Coins", 40);
    prefs->EndFrame();
    prefs->SetString("Category", "Animals");
    prefs->SetInt("Coins", 45);  // a second frame; the writer commits with no further call
    prefs->EndFrame();
    // Waits until another connection can see the commit. Category was set in the same frame as 45,
    // so this wait covers it too.
    while (StoredInt(file, "Coins") != 45) {
    }
    raise(SIGKILL);  // no destructor, no close
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Tells death by the signal apart from a child that ended in some other way, such as the exit
  // above.
  ASSERT_TRUE(WIFSIGNALED(status));
  auto prefs = Preferences::Open(file);
  EXPECT_EQ(prefs->GetInt("Coins"), 45);
  EXPECT_EQ(prefs->GetString("Category"), "Animals");
}

struct CorruptCase {
  const char* name;
  void (*make)(const std::filesystem::path& file);
};

const CorruptCase kCorruptCases[] = {
    {"not a database", [](const std::filesystem::path& f) { tw::test::WriteFile(f, "{\"Coins\": 12}\n"); }},
    {"garbled after the header",
     [](const std::filesystem::path& f) {
       // The explicit 16 keeps the zero byte that ends the header text. With 4080 filler bytes the
       // file is 4096 bytes long: it starts like a database and makes no sense after that.
       tw::test::WriteFile(f, std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a'));
     }},
    {"damaged pages",
     [](const std::filesystem::path& f) {
       {
         // 2000 values of 40 bytes are at least 80,000 bytes, so the data covers many pages. The
         // inner block closes the store before its bytes are edited.
         auto prefs = Preferences::Open(f);
         for (int i = 0; i < 2000; ++i) prefs->SetString("key" + std::to_string(i), std::string(40, 'v'));
       }
       std::string bytes = tw::test::ReadFile(f);
       // Overwrites bytes 4196 to 12287, or up to the end of a shorter file. The start stays
       // intact, so the file still looks like a database at first.
       for (size_t i = 4096 + 100; i < 4096 * 3 && i < bytes.size(); ++i) bytes[i] = '\xff';
       tw::test::WriteFile(f, bytes);
     }},
};

TEST(Preferences, UnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
  for (const CorruptCase& c : kCorruptCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    auto file = dir / "prefs.db";
    c.make(file);
    std::string original = tw::test::ReadFile(file);

    // Starts after the broken file was made, so that only lines from the Open below are counted.
    LogCapture log;
    auto prefs = Preferences::Open(file);
    ASSERT_NE(prefs, nullptr);
    EXPECT_TRUE(prefs->Keys().empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("[prefs]"), std::string::npos);
    EXPECT_NE(log.lines[0].find("prefs.db.corrupt-1"), std::string::npos) << log.lines[0];
    // Compared inside EXPECT_TRUE so that a failure does not print both files in full.
    EXPECT_TRUE(tw::test::ReadFile(dir / "prefs.db.corrupt-1") == original);  // byte for byte

    // The fresh store works and persists.
    prefs->SetInt("Coins", 9);
    // Closes the store first, so the next Open has to read the value from the file.
    prefs.reset();
    EXPECT_EQ(Preferences::Open(file)->GetInt("Coins"), 9);
  }
}

TEST(Preferences, SecondCorruptionTakesTheNextFreeName) {
  TempDir dir;
  auto file = dir / "prefs.db";
  LogCapture log;
  tw::test::WriteFile(file, "first");
  // The returned store is a temporary and closes at the end of the statement, so the next write
  // replaces a closed file.
  Preferences::Open(file);
  tw::test::WriteFile(file, "second");
  Preferences::Open(file);
  EXPECT_EQ(tw::test::ReadFile(dir / "prefs.db.corrupt-1"), "first");
  EXPECT_EQ(tw::test::ReadFile(dir / "prefs.db.corrupt-2"), "second");
}

TEST(Preferences, JunkBesideAnUnreadableFileDoesNotReachTheFreshStore) {
  TempDir dir;
  auto file = dir / "prefs.db";
  tw::test::WriteFile(file, "junk");
  // SQLite finds its log and index by these names beside the database. Left in place, they would
  // be taken for those of the new file.
  tw::test::WriteFile(dir / "prefs.db-wal", "stale log");
  tw::test::WriteFile(dir / "prefs.db-shm", "stale index");
  LogCapture log;
  Preferences::Open(file)->SetInt("Coins", 3);
  auto prefs = Preferences::Open(file);
  EXPECT_EQ(prefs->GetInt("Coins"), 3);
  EXPECT_EQ(prefs->Keys().size(), 1u);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(Preferences, UnusableLocationFallsBackToMemory) {
  TempDir dir;
  tw::test::WriteFile(dir / "file", "x");
  LogCapture log;
  // The parent "folder" is a plain file: nothing can be created there.
  auto prefs = Preferences::Open(dir / "file" / "prefs.db");
  // Open returns a working store even when no file can be made, so callers need no null check.
  ASSERT_NE(prefs, nullptr);
  prefs->SetInt("Coins", 4);
  prefs->EndFrame();
  EXPECT_EQ(prefs->GetInt("Coins"), 4);
  EXPECT_FALSE(log.lines.empty());
  EXPECT_EQ(tw::test::ReadFile(dir / "file"), "x");
}

// A healthy store holding two values, closed.
void MakeHealthy(const std::filesystem::path& file) {
  // The values are committed when prefs goes out of scope on return, so the file is complete and
  // closed for the caller.
  auto prefs = Preferences::Open(file);
  prefs->SetInt("Coins", 7);
  prefs->SetString("CategoryName", "Animals");
}

bool AnythingSetAside(const std::filesystem::path& dir) {
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
  return false;
}

TEST(Preferences, AFileThatIsNotDamagedIsKeptAndReadAsFarAsItCanBe) {
  struct Case {
    const char* what;
    void (*before)(const std::filesystem::path& file);  // after the healthy store was made
    // Switches for the failing file layer: the first makes mapping the shared index fail, the
    // second refuses to create files that do not exist.
    bool faultyShm, noNewFiles;
    bool valuesRead;
    const char* cause;  // in the log line
  };
  const Case cases[] = {
      {"full disk at start-up", nullptr, true, false, true, "disk may be full"},
      {"read-only data folder", nullptr, false, true, true, "read-only"},
      {"write-ahead log is a folder",
       [](const std::filesystem::path& f) { std::filesystem::create_directory(std::filesystem::path(f) += "-wal"); },
       false, false, true, ""},
      {"a preferences table of another shape",
       [](const std::filesystem::path& f) {
         // The table has the expected name but other columns, so the file is sound and still
         // nothing can be read from it.
         RawExec(f, "DROP TABLE prefs; CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);");
       },
       false, false, false, "another shape"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    auto file = dir / "prefs.db";
    MakeHealthy(file);
    if (c.before) c.before(file);
    // Taken after the case has done its work, so the comparison at the end covers only what the
    // store itself did.
    const std::string original = tw::test::ReadFile(file);
    LogCapture log;
    {
      // Declared before prefs, so that prefs is destroyed first and closes its connection while
      // the layer still exists.
      FaultyVfs vfs;
      vfs.failShm = c.faultyShm;
      vfs.noNewFiles = c.noNewFiles;
      auto prefs = Preferences::Open(file);
      EXPECT_EQ(prefs->GetInt("Coins"), c.valuesRead ? 7 : 0);
      EXPECT_EQ(prefs->GetString("CategoryName"), c.valuesRead ? "Animals" : "");
      // The run goes on from memory.
      prefs->SetInt("Coins", 8);
      prefs->EndFrame();
      EXPECT_EQ(prefs->GetInt("Coins"), 8);
    }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("left as it is"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.cause), std::string::npos) << log.lines[0];
    EXPECT_FALSE(AnythingSetAside(dir.path()));
    // The 8 set during the run must not have reached the file either.
    EXPECT_TRUE(tw::test::ReadFile(file) == original) << "byte for byte";
  }
}

TEST(Preferences, AnEmptyFileStartsWithDefaultsAndSaysSo) {
  TempDir dir;
  auto file = dir / "prefs.db";
  tw::test::WriteFile(file, "");
  LogCapture log;
  // The temporary store commits the value when it is destroyed at the end of this statement.
  Preferences::Open(file)->SetInt("Coins", 2);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("is empty; starting with defaults"), std::string::npos) << log.lines[0];
  EXPECT_EQ(Preferences::Open(file)->GetInt("Coins"), 2);
}

TEST(Preferences, TwoStoresOnOneFileBothSave) {
  TempDir dir;
  auto file = dir / "prefs.db";
  LogCapture log;
  {
    auto first = Preferences::Open(file);
    auto second = Preferences::Open(file);
    first->SetInt("Coins", 10);
    first->Flush();  // one after the other: two writers at once would meet each other's lock (and say so)
    second->SetInt("Hint", 3);
    second->Flush();
    // Not flushed: it is committed when first closes. second was declared later and is destroyed
    // before it, so the two do not write at once here.
    first->SetString("CategoryName", "Animals");
  }
  auto prefs = Preferences::Open(file);
  EXPECT_EQ(prefs->GetInt("Coins"), 10);
  EXPECT_EQ(prefs->GetInt("Hint"), 3);
  EXPECT_EQ(prefs->GetString("CategoryName"), "Animals");
  // googletest evaluates the message only on failure, so front() is never called on an empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  EXPECT_FALSE(AnythingSetAside(dir.path()));
}

TEST(Preferences, InstancesStartingAtOnceOnAFreshFolderLoseNothing) {
  constexpr int kInstances = 8;
  for (int round = 0; round < 5; ++round) {
    TempDir dir;
    auto file = dir / "prefs.db";
    // A starting gate: each child blocks on reading the pipe until no process holds the write end
    // any more.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kInstances; ++i) {
      pid_t child = fork();
      ASSERT_NE(child, -1);
      if (child == 0) {
        char go;
        // The child inherits a copy of the write end and has to close it, or its own read would
        // never see the end of the pipe.
        close(gate[1]);
        // Nothing is ever written, so read returns 0 when the gate closes. Only a negative result
        // is an error.
        if (read(gate[0], &go, 1) < 0) _exit(2);  // everyone starts when the gate closes
        auto prefs = Preferences::Open(file);
        prefs->SetInt("Instance" + std::to_string(i), i);
        prefs->Save();
        // _exit runs no destructors, so the store is closed by hand before it.
        prefs.reset();
        _exit(0);
      }
      children.push_back(child);
    }
    close(gate[0]);
    // Closing the last write end lets all the children go at about the same moment.
    close(gate[1]);
    for (pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_FALSE(AnythingSetAside(dir.path())) << "round " << round;
    auto prefs = Preferences::Open(file);
    // The default of -1 tells a lost value from the 0 that the first instance stores.
    for (int i = 0; i < kInstances; ++i) EXPECT_EQ(prefs->GetInt("Instance" + std::to_string(i), -1), i) << round;
  }
}

TEST(Preferences, TamperedValuesOutOfRangeReadAsAbsentWithALogLine) {
  TempDir dir;
  auto file = dir / "prefs.db";
  MakeHealthy(file);
  // The number after the key is the type: in these rows 1 marks an int, 2 an int64 and 3 a float.
  // Stamp holds the same number as Coins and is valid, because its type is wide enough. 1e300 is
  // far beyond the largest float.
  RawExec(file,
          "INSERT OR REPLACE INTO prefs VALUES('Coins', 1, 99999999999, NULL, NULL);"
          "INSERT OR REPLACE INTO prefs VALUES('Volume', 3, NULL, 1e300, NULL);"
          "INSERT OR REPLACE INTO prefs VALUES('Hint', 1, 'three', NULL, NULL);"
          "INSERT OR REPLACE INTO prefs VALUES('Stamp', 2, 99999999999, NULL, NULL);"
          "INSERT OR REPLACE INTO prefs VALUES('Small', 1, -2147483648, NULL, NULL);");
  LogCapture log;
  auto prefs = Preferences::Open(file);
  EXPECT_FALSE(prefs->HasKey("Coins")) << "not wrapped to 1215752191";
  EXPECT_FALSE(prefs->HasKey("Volume")) << "not inf";
  EXPECT_FALSE(prefs->HasKey("Hint"));
  EXPECT_EQ(prefs->GetInt64("Stamp"), 99999999999LL);
  // Written as a subtraction because 2147483648 does not fit an int. It is the lowest int and must
  // still be accepted.
  EXPECT_EQ(prefs->GetInt("Small"), -2147483647 - 1);
  EXPECT_EQ(prefs->GetString("CategoryName"), "Animals");
  // Coins and Volume are both out of range, yet the expected count is one.
  EXPECT_EQ(log.Count("out of range"), 1);
  EXPECT_EQ(log.Count("malformed"), 1);
}

TEST(Preferences, OneValueTheDiskCannotTakeDoesNotHoldBackTheRest) {
  TempDir dir;
  auto file = dir / "prefs.db";
  LogCapture log;
  {
    FaultyVfs vfs;
    auto prefs = Preferences::Open(file);
    // Set after Open, so the store starts normally and only later writes meet the limit. The log
    // may grow to 262,144 bytes, while the value below alone takes 1,048,576.
    vfs.walLimit = 256 * 1024;
    prefs->SetString("Huge", std::string(1 << 20, 'x'));
    prefs->SetInt("Coins", 5);
    prefs->SetInt("Hint", 2);
    // Hands over all three values together, so the two small ones share a frame with the one that
    // cannot be written.
    prefs->EndFrame();
    prefs->SetInt("Coins", 6);  // a later frame's change is saved too
    prefs->EndFrame();
    EXPECT_EQ(prefs->GetString("Huge").size(), 1u << 20) << "still there for this run";
  }
  // Checked after the block, when closing the store has ended its attempts to save.
  EXPECT_EQ(log.Count("could not save 1 preference(s), the first \"Huge\""), 1);
  auto prefs = Preferences::Open(file);
  EXPECT_EQ(prefs->GetInt("Coins"), 6);
  EXPECT_EQ(prefs->GetInt("Hint"), 2);
  EXPECT_FALSE(prefs->HasKey("Huge"));
}

// Another process's lock on the file: a connection outside the store that holds the write lock.
class Locker {
 public:
  explicit Locker(const std::filesystem::path& file) {
    // EXPECT is used because googletest's ASSERT macros return from the function, which a
    // constructor does not allow.
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write.
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~Locker() { Release(); }
  void Release() {
    // Makes a second call harmless: the destructor calls this again after an explicit release.
    if (!db_) return;
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST(Preferences, ALockedFileNeverHoldsAFrameAndLosesNothing) {
  TempDir dir;
  auto file = dir / "prefs.db";
  MakeHealthy(file);
  LogCapture log;
  {
    FaultyVfs vfs;
    auto prefs = Preferences::Open(file);
    // Created after the store has opened, so the lock hits only its later writes. It is also
    // destroyed before the store, which frees the lock ahead of the store's last commit.
    Locker lock(file);
    for (int frame = 0; frame < 5; ++frame) {
      prefs->SetInt("Coins", 100 + frame);
      prefs->SetString("Language", "Polish");
      prefs->EndFrame();
    }
    prefs->Save();   // an explicit save does not wait either
    prefs->Flush();  // nor does a flush: the writer tries once and holds the changes back
    // The layer adds up each sleep that SQLite asks for while it waits for a lock, so zero means
    // that no such wait happened.
    EXPECT_EQ(vfs.sleptMicroseconds, 0) << "a frame waited for the lock";
    EXPECT_EQ(prefs->GetInt("Coins"), 104) << "the run goes on with its values";
    EXPECT_EQ(log.Count("locked by another process"), 1) << "one line, not one a frame";
    lock.Release();
    prefs->Flush();  // the writer's next try after the lock goes saves everything
    EXPECT_EQ(log.Count("free again"), 1);
    // A second store reads the file while the first is still open, so the value cannot come from
    // the first one's destructor.
    EXPECT_EQ(Preferences::Open(file)->GetInt("Coins"), 104) << "saved while the store is still open";
  }
  auto prefs = Preferences::Open(file);
  EXPECT_EQ(prefs->GetInt("Coins"), 104);
  EXPECT_EQ(prefs->GetString("Language"), "Polish");
  EXPECT_EQ(prefs->GetString("CategoryName"), "Animals");
}

TEST(Preferences, FirstRunDefaultsNeverReplaceAnotherInstancesValue) {
  TempDir dir;
  auto file = dir / "prefs.db";
  // Both instances read the fresh file before either wrote anything.
  auto first = Preferences::Open(file);
  auto second = Preferences::Open(file);
  first->SetDefaultInt("Music", 1);
  first->SetDefaultString("Language", "English");
  first->EndFrame();
  first->SetInt("Music", 0);  // the player's choice in the first instance
  first->EndFrame();
  first->Flush();
  // second read the file before first wrote to it, so it does not know that Music is stored and
  // shows its own default for now.
  second->SetDefaultInt("Music", 1);            // the second one's start-up, later
  second->SetDefaultString("Language", "English");
  second->SetDefaultInt("Sound", 1);            // a key nobody stored yet
  EXPECT_EQ(second->GetInt("Music"), 1) << "read at once";
  second->EndFrame();
  second->Flush();
  // The flush met the stored 0. The default gives way to it, both in the file and in what this
  // instance reads.
  EXPECT_EQ(second->GetInt("Music"), 0) << "the stored choice is read in";
  second->SetString("Language", "Polish");  // the player's choice in the second
  second->EndFrame();
  // first still holds its own default English. Writing it again would replace the Polish chosen in
  // the other instance, so setting an equal value must not count as a change.
  first->SetString("Language", "English");  // the same value the first one holds: no write
  first->SetDefaultInt("Music", 1);         // a key the store holds: nothing
  first->EndFrame();
  first.reset();
  second.reset();
  auto prefs = Preferences::Open(file);
  // Read with -1 as the default, so that a stored 0 differs from a missing key.
  EXPECT_EQ(prefs->GetInt("Music", -1), 0);
  EXPECT_EQ(prefs->GetString("Language"), "Polish");
  EXPECT_EQ(prefs->GetInt("Sound", -1), 1);
}

TEST(Preferences, ABlobUnderATextKeyReadsAsAbsentAndStaysUntilChanged) {
  TempDir dir;
  auto file = dir / "prefs.db";
  MakeHealthy(file);
  // Both rows are marked as text, type 4, but the X literals store their values as blobs.
  RawExec(file,
          "INSERT OR REPLACE INTO prefs VALUES('Language', 4, NULL, NULL, X'00FF50C3');"
          "INSERT OR REPLACE INTO prefs VALUES('tile', 4, NULL, NULL, X'79656C6C6F77');");
  auto storedType = [&](const char* key) {
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_prepare_v2(db, "SELECT typeof(svalue) FROM prefs WHERE key = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
    // The text belongs to the statement, so it is copied into a string before the statement is
    // finalized.
    std::string type = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
    sqlite3_finalize(s);
    sqlite3_close(db);
    return type;
  };
  {
    LogCapture log;
    auto prefs = Preferences::Open(file);
    EXPECT_FALSE(prefs->HasKey("Language"));
    EXPECT_FALSE(prefs->HasKey("tile"));
    EXPECT_EQ(log.Count("2 text value(s) are stored as binary data"), 1);
    EXPECT_EQ(log.lines.size(), 1u) << log.lines.front();
    // What the game does at start-up with a value it does not have.
    prefs->SetDefaultString("Language", "English");
    // The default shows in this run but is not written over the blob in the file.
    prefs->SetDefaultString("tile", "yellow");
    prefs->EndFrame();
    EXPECT_EQ(prefs->GetString("Language"), "English");
    // Equal to the default already shown, so the file keeps its blob, while the different value
    // for tile below does replace one.
    prefs->SetString("Language", "English");  // the same as the run shows: still no change
    prefs->SetString("tile", "white");        // the player's change
    prefs->EndFrame();
  }
  // Checked after the store has closed, so a write still on its way would be seen here.
  EXPECT_EQ(storedType("Language"), "blob") << "left as it is";
  EXPECT_EQ(storedType("tile"), "text");
  EXPECT_EQ(Preferences::Open(file)->GetString("tile"), "white");
}

}  // namespace
