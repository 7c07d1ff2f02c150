#include "platform/Preferences.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/LogCapture.h"
#include "support/TempDir.h"

using tw::Preferences;
using tw::test::LogCapture;
using tw::test::TempDir;

namespace {

// Runs SQL on a raw database file, outside the store.
void RawExec(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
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
    prefs->SetInt64("LastRewardTime", 1'709'805'600'123LL);
    prefs->SetFloat("MusicVolume", 0.35f);
    prefs->SetString("Language", "Polish");
    prefs->SetString("Quote'); DROP TABLE prefs;--", "it's \"quoted\"\n");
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
    EXPECT_EQ(prefs->GetInt("k", -1), -1);
    EXPECT_EQ(prefs->GetString("k"), "seven");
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
  prefs->SetInt("i", 0);
  prefs->SetInt64("l", 1);
  prefs->SetFloat("f", 0);
  prefs->SetString("s", "");
  for (const char* key : {"i", "l", "f", "s", "none"})
    EXPECT_EQ(prefs->Preferences::TypeOf(key), prefs->TypeOf(key)) << key;
}

TEST(Preferences, AFrameWrittenBeforeAKillSurvives) {
  TempDir dir;
  auto file = dir / "prefs.db";
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto prefs = Preferences::Open(file);
    prefs->SetInt("Coins", 40);
    prefs->EndFrame();
    prefs->SetInt("Coins", 45);  // a second frame
    prefs->SetString("Category", "Animals");
    prefs->EndFrame();
    raise(SIGKILL);  // no destructor, no close
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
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
       tw::test::WriteFile(f, std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a'));
     }},
    {"wrong schema",
     [](const std::filesystem::path& f) { RawExec(f, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);"); }},
    {"damaged pages",
     [](const std::filesystem::path& f) {
       {
         auto prefs = Preferences::Open(f);
         for (int i = 0; i < 2000; ++i) prefs->SetString("key" + std::to_string(i), std::string(40, 'v'));
       }
       std::string bytes = tw::test::ReadFile(f);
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

    LogCapture log;
    auto prefs = Preferences::Open(file);
    ASSERT_NE(prefs, nullptr);
    EXPECT_TRUE(prefs->Keys().empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("[prefs]"), std::string::npos);
    EXPECT_NE(log.lines[0].find("prefs.db.corrupt-1"), std::string::npos) << log.lines[0];
    EXPECT_TRUE(tw::test::ReadFile(dir / "prefs.db.corrupt-1") == original);  // byte for byte

    // The fresh store works and persists.
    prefs->SetInt("Coins", 9);
    prefs.reset();
    EXPECT_EQ(Preferences::Open(file)->GetInt("Coins"), 9);
  }
}

TEST(Preferences, SecondCorruptionTakesTheNextFreeName) {
  TempDir dir;
  auto file = dir / "prefs.db";
  LogCapture log;
  tw::test::WriteFile(file, "first");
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
  ASSERT_NE(prefs, nullptr);
  prefs->SetInt("Coins", 4);
  prefs->EndFrame();
  EXPECT_EQ(prefs->GetInt("Coins"), 4);
  EXPECT_FALSE(log.lines.empty());
  EXPECT_EQ(tw::test::ReadFile(dir / "file"), "x");
}

}  // namespace
