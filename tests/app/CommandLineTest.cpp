// The executable's command line: --version prints the project's version, --help and the manual page list
// every option the parser accepts (and --help nothing it does not), and the automation's window command
// reports the window's life.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>

#include "app/Options.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

// Runs the game and returns what it printed on standard output (and standard error, with errors); the exit
// code goes to *code.
std::string RunGame(const std::string& args, int* code, const std::string& input = "", bool errors = false) {
  TempDir dir;
  dir.Write("in.txt", input);
  const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + TILEWISE_BINARY + "' " +
                          args + " < '" + (dir / "in.txt").string() + "' " + (errors ? "2>&1" : "2>/dev/null");
  FILE* pipe = ::popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  for (size_t n; pipe && (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  const int status = pipe ? ::pclose(pipe) : -1;
  *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

std::filesystem::path SourceFile(const std::string& relative) {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / relative;
}

// The option names the parser compares against, read from its source: a new option that the help text does
// not list fails here.
std::set<std::string> ParsedOptionNames() {
  const std::string text = ReadFile(SourceFile("src/app/Options.cpp"));
  std::set<std::string> names;
  const std::regex compare(R"re(name == "(-[-a-z0-9]+)")re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), compare); it != std::sregex_iterator(); ++it)
    names.insert((*it)[1]);
  return names;
}

TEST(CommandLine, VersionPrintsTheProjectsVersion) {
  EXPECT_TRUE(ParseOptions({"--version"}).version);
  EXPECT_EQ(ParseOptions({"--version=2"}).errors.size(), 1u);
  EXPECT_TRUE(std::regex_match(VersionText(), std::regex(R"(tilewise \d+\.\d+\.\d+)"))) << VersionText();

  int code = -1;
  EXPECT_EQ(RunGame("--version", &code), VersionText() + "\n");
  EXPECT_EQ(code, 0);
  RunGame("--version=2", &code);
  EXPECT_EQ(code, 2) << "a malformed option is refused, not ignored";
}

TEST(CommandLine, ALevelTheCatalogLacksIsNamedAndTheGameDoesNotStart) {
  TempDir data;
  const struct {
    const char* args;
    const char* said;
  } cases[] = {
      {"--level Nope 1 --automate", "tilewise: --level: no category \"Nope\" in the catalog\n"},
      {"--level Welcome 9999 --screenshot shot.png", "tilewise: --level: \"Welcome\" has levels 1 to "},
      {"--level Nope 1", "tilewise: --level: no category \"Nope\""},  // the window opens no more than that
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    int code = -1;
    const std::string out =
        RunGame(std::string(c.args) + " --data-dir '" + data.path().string() + "'", &code, "", true);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(out.rfind(c.said, 0), 0u) << out;
  }
  EXPECT_FALSE(std::filesystem::exists(data / "prefs.sqlite3")) << "nothing started";
}

TEST(CommandLine, HelpListsEveryOptionAndOnlyThoseThatWork) {
  const std::set<std::string> parsed = ParsedOptionNames();
  ASSERT_GE(parsed.size(), 10u) << "the parser's source was not read";
  const std::string usage = Usage();
  for (const std::string& name : parsed) {
    const std::regex listed("(^|[\\s,])" + name + "([\\s=,]|$)");
    EXPECT_TRUE(std::regex_search(usage, listed)) << name << " is missing from --help";
  }
  // Everything the help names is an option the parser knows.
  const std::regex option(R"((^|\s)(--?[a-z][-a-z]*))");
  for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option); it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[2];
    for (const std::string& e : ParseOptions({name}).errors)
      EXPECT_EQ(e.find("unknown option"), std::string::npos) << name << ": " << e;
  }

  // And the manual page, where an option is written with roff's escaped dashes.
  const std::string manual = ReadFile(SourceFile("data/tilewise.6.in"));
  ASSERT_FALSE(manual.empty());
  for (const std::string& name : parsed) {
    std::string roff;
    for (char c : name) {
      if (c == '-') roff.push_back('\\');
      roff.push_back(c);
    }
    EXPECT_NE(manual.find(roff), std::string::npos) << name << " is missing from the manual page";
  }

  int code = -1;
  const std::string help = RunGame("--help", &code);
  EXPECT_EQ(help.substr(0, usage.size()), usage);
  EXPECT_EQ(code, 0);
  // Then what --level accepts: every category with its levels.
  EXPECT_NE(help.find("Categories (--level CATEGORY N):\n  Welcome     levels 1-25\n"), std::string::npos) << help;
  EXPECT_NE(help.find("  Tribal      levels 1-25\n"), std::string::npos) << help;
}

TEST(CommandLine, TheWindowCommandReportsTheWindowsLife) {
  TempDir data;
  int code = -1;
  const std::string out = RunGame("--automate --data-dir '" + data.path().string() + "'", &code,
                              "{\"cmd\":\"window\"}\n{\"cmd\":\"window\",\"hidden\":true}\n"
                              "{\"cmd\":\"window\",\"hidden\":\"yes\"}\n{\"cmd\":\"quit\"}\n");
  EXPECT_EQ(code, 0);
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(out.substr(at, end - at));
  ASSERT_EQ(lines.size(), 4u) << out;
  EXPECT_NE(lines[0].find("\"hidden\":false"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\"hidden\":true"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("\"screenAwake\":false"), std::string::npos) << "the menu holds no screen saver off";
  EXPECT_NE(lines[2].find("\"ok\":false"), std::string::npos) << "\"hidden\" must be a flag: " << lines[2];
}

}  // namespace
}  // namespace tw::test
