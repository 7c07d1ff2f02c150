/*
 * Exercises the folder that holds the program's data files: reading and writing by name, refusing
 * names that lead outside, and choosing the default location. Each file test works in its own
 * temporary directory and then looks at the real disk, counting files to catch leftovers. The
 * failure and default-location tests change limits, a signal handler and environment variables of
 * the whole process, so they put them back before they end.
 */
#include "platform/DataFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <stdexcept>

#include "support/TempDir.h"

using tw::DataFolder;
using tw::test::TempDir;

namespace {

// Counts regular files at every depth, so a forgotten temporary file shows up wherever it was
// made.
int FileCount(const std::filesystem::path& dir) {
  int n = 0;
  for (auto it = std::filesystem::recursive_directory_iterator(dir); it != std::filesystem::recursive_directory_iterator(); ++it)
    n += it->is_regular_file() ? 1 : 0;
  return n;
}

TEST(DataFolder, ReadsWritesCreatesAndDeletes) {
  TempDir tmp;
  DataFolder data(tmp / "data");  // created when missing
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "data"));
  EXPECT_TRUE(std::filesystem::path(data.Path()).is_absolute());

  EXPECT_FALSE(data.Exists("Gamefile.json"));
  data.WriteAllText("Gamefile.json", "{\"v\":1}");
  data.WriteAllText(data.Path() + "/Gamefile.json", "{\"v\":2}");  // absolute form, as built from Path()
  EXPECT_TRUE(data.Exists("Gamefile.json"));
  EXPECT_EQ(data.ReadAllText("Gamefile.json"), "{\"v\":2}");
  data.WriteAllText("Solutions/Animals/level_1.json", "[]");  // sub-folders are made as needed
  EXPECT_EQ(data.ReadAllText("Solutions/Animals/level_1.json"), "[]");

  {
    // The stream lives in its own block. Leaving the block closes it, so the bytes are in the file
    // before they are read back.
    std::ofstream out = data.Create("dump.bin");
    out << "bytes";
  }
  EXPECT_EQ(data.ReadAllText("dump.bin"), "bytes");
  data.Delete("dump.bin");
  data.Delete("dump.bin");  // deleting a missing file is fine
  EXPECT_FALSE(data.Exists("dump.bin"));
  EXPECT_THROW(data.ReadAllText("dump.bin"), std::runtime_error);
  // The two files are Gamefile.json and level_1.json.
  EXPECT_EQ(FileCount(tmp / "data"), 2);  // no temp files left behind
}

TEST(DataFolder, NamesEscapingTheFolderAreRefused) {
  TempDir tmp;
  DataFolder data(tmp / "data");
  // The target really exists, so a false from Exists comes from the refusal and not from a missing
  // file.
  tw::test::WriteFile(tmp / "outside.json", "keep");
  // Besides paths that climb out, the list has names for the folder itself and one with a zero
  // byte. Its length of 3 is passed explicitly, since otherwise the string would end after "a".
  for (std::string name : {std::string("../outside.json"), std::string("a/../../outside.json"),
                           (tmp / "outside.json").string(), tmp.path().string() + "/data/../outside.json",
                           std::string(""), std::string("."), data.Path(), std::string("a\0b", 3)}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(data.Exists(name));
    EXPECT_THROW(data.WriteAllText(name, "x"), std::runtime_error);
    EXPECT_THROW(data.ReadAllText(name), std::runtime_error);
    EXPECT_THROW(data.Delete(name), std::runtime_error);
    EXPECT_THROW(data.Create(name), std::runtime_error);
  }
  EXPECT_EQ(tw::test::ReadFile(tmp / "outside.json"), "keep");
  // Dots alone are no reason to refuse: this name resolves to inside.json, which stays in the
  // folder.
  EXPECT_NO_THROW(data.WriteAllText("a/../inside.json", "ok"));
  EXPECT_EQ(data.ReadAllText("inside.json"), "ok");
}

TEST(DataFolder, FailedWriteKeepsTheOldFileAndCleansUp) {
  TempDir tmp;
  DataFolder data(tmp / "data");
  data.WriteAllText("Gamefile.json", "old and whole");

  // The disk "fills up" half way through the new text.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // Writing past the size limit raises SIGXFSZ, which by default ends the process. When it is
  // ignored, the write fails with an error that the code can report.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered, so it can be raised again afterwards. The 100000 bytes pass
  // 4096 partway through the write.
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  EXPECT_THROW(data.WriteAllText("Gamefile.json", std::string(100000, 'n')), std::runtime_error);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);

  // The target is a folder: the rename fails after the temp file was written.
  std::filesystem::create_directories(tmp / "data/Busy/inner");
  try {
    data.WriteAllText("Busy", "text");
    ADD_FAILURE() << "expected a throw";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Busy"), std::string::npos) << e.what();
  }

  EXPECT_EQ(data.ReadAllText("Gamefile.json"), "old and whole");
  EXPECT_EQ(FileCount(tmp / "data"), 1);
}

TEST(DataFolder, DefaultDirPrecedence) {
  struct Env {
    const char* name;
    std::string saved;
    // Keeps a variable that was unset apart from one that was set but empty, so the last line can
    // restore either state.
    bool had;
  } vars[] = {{"TILEWISE_DATA_DIR", "", false}, {"XDG_DATA_HOME", "", false}, {"HOME", "", false}};
  for (Env& v : vars)
    if (const char* s = std::getenv(v.name)) v.saved = s, v.had = true;

  setenv("HOME", "/home/p", 1);
  setenv("XDG_DATA_HOME", "/xdg", 1);
  setenv("TILEWISE_DATA_DIR", "/env", 1);
  // The argument wins, then TILEWISE_DATA_DIR, then XDG_DATA_HOME, then HOME. The first two are
  // used as they are, while the others get a sub-folder. An empty value counts as not given.
  EXPECT_EQ(DataFolder::DefaultDir("/cli"), "/cli");
  EXPECT_EQ(DataFolder::DefaultDir(""), "/env");
  setenv("TILEWISE_DATA_DIR", "", 1);
  EXPECT_EQ(DataFolder::DefaultDir(), "/xdg/tilewise");
  setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
  EXPECT_EQ(DataFolder::DefaultDir(), "/home/p/.local/share/tilewise");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataFolder::DefaultDir(), "/home/p/.local/share/tilewise");

  for (Env& v : vars) v.had ? setenv(v.name, v.saved.c_str(), 1) : unsetenv(v.name);
}

}  // namespace
