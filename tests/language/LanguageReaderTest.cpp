// Reading a language file into the text store: several sections on a line, the last line winning, keys that
// a file lacks, Windows line ends, and the malformed or oversized files that must not stop the others.
#include <gtest/gtest.h>

#include <string>

#include "LanguageWorld.h"
#include "language/TextKeys.h"
#include "support/LogCapture.h"

namespace tw::test {
namespace {

TEST(LanguageReader, SectionsShareLinesAndTheLastLineWins) {
  LanguageWorld w;
  w.File("German",
         "# comments and blank lines are ignored\n"
         "\n"
         "[hintText]Tipp[/hintText] between [shuffleText]Mischen[/shuffleText]\n"
         "[coinText]Taler[/coinText]\n"
         "[coinText]Münzen[/coinText] the later line wins\n"
         "[dayText]  Tag [/dayText]\n");
  ASSERT_TRUE(w.manager.SetLanguageAction("German"));
  EXPECT_EQ(w.texts.hintText, "Tipp");
  EXPECT_EQ(w.texts.shuffleText, "Mischen");
  EXPECT_EQ(w.texts.coinText, "Münzen");
  EXPECT_EQ(w.texts.dayText, "  Tag ") << "taken exactly as written";
  // Six line feeds split the text into seven pieces; the last piece is empty and still counted.
  EXPECT_EQ(w.manager.filelines.size(), 7u);
  // This field holds the file's text, not a path.
  EXPECT_EQ(w.manager.readFromFilePath.substr(0, 7), "# comme");
}

TEST(LanguageReader, AKeyTheFileLacksKeepsTheTextItHad) {
  LanguageWorld w;
  // Taken before any file is read, so it is the store's default. Its key in the files is "new",
  // not the field's name.
  const std::string englishNew = w.texts.newText;
  w.File("Dutch", "[hintText]Tip[/hintText]\n");
  w.File("Polish", "[new]Więcej gier[/new]\n[hintText]Podpowiedź[/hintText]\n");

  LogCapture log;
  w.manager.SetLanguageAction("Dutch");
  EXPECT_EQ(w.texts.hintText, "Tip");
  EXPECT_EQ(w.texts.newText, englishNew) << "the default stays until a file has the key";
  // One line says so, with how many and the first.
  const std::string lacking = std::to_string(TextKeys().size() - 1) + " of the " + std::to_string(TextKeys().size());
  // The Dutch file gives one key, hence the size less one. This is an ASSERT because the next
  // check indexes the first line, which must exist.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("Languages/Dutch.txt lacks " + lacking + " texts (the first: ["), std::string::npos)
      << log.lines[0];

  w.manager.SetLanguageAction("Polish");
  // The store is not reset between languages: the second Dutch load overwrites hintText alone, so
  // newText still holds what Polish wrote.
  w.manager.SetLanguageAction("Dutch");
  EXPECT_EQ(w.texts.hintText, "Tip");
  EXPECT_EQ(w.texts.newText, "Więcej gier") << "the previous language's text stays";
}

TEST(LanguageReader, CarriageReturnsStayOutsideTheSections) {
  LanguageWorld w;
  // Split at the line feed, each of the first two lines keeps its carriage return after the
  // closing tag, where no section picks it up.
  w.File("French", "[hintText]Indice[/hintText]\r\n[shuffleText]Mélange[/shuffleText]\r\n[dayText]Jour[/dayText]");
  w.manager.SetLanguageAction("French");
  EXPECT_EQ(w.texts.hintText, "Indice");
  EXPECT_EQ(w.texts.shuffleText, "Mélange");
  EXPECT_EQ(w.texts.dayText, "Jour") << "the last line needs no line feed";
}

TEST(LanguageReader, AnUnclosedTagSkipsThatTextOnlyAndSaysWhere) {
  LanguageWorld w;
  const std::string before = w.texts.shuffleText;
  w.File("Italian",
         "[hintText]Suggerimento[/hintText]\n"
         "[shuffleText]Mescolata [hintText]from line 2[/hintText]\n"  // no [/shuffleText] on this line
         "[coinText]monete[/coinText]\n"
         "[/shuffleText]\n");
  LogCapture log;
  w.manager.SetLanguageAction("Italian");
  EXPECT_EQ(w.texts.shuffleText, before);
  EXPECT_EQ(w.texts.hintText, "from line 2") << "the complete section on the bad line still counts";
  EXPECT_EQ(w.texts.coinText, "monete");
  ASSERT_EQ(log.lines.size(), 2u) << "the bad line, and the texts the file lacks";
  EXPECT_NE(log.lines[0].find("Languages/Italian.txt line 2"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("[shuffleText]"), std::string::npos) << log.lines[0];
  EXPECT_EQ(w.Stored(), "Italian") << "one bad line does not stop the language";
}

TEST(LanguageReader, OversizedFilesAndLinesAreNotWalked) {
  LanguageWorld w;
  const PageTexts defaults;
  // One byte over the bound: the file is refused whole, before any line is read.
  std::string big = "[hintText]Dica[/hintText]\n";
  // The section line takes 26 bytes, so the bound less 25 of '#' follow, which makes exactly one
  // byte too many.
  big += std::string(LanguageManager::kMaxFileBytes + 1 - big.size(), '#');
  w.File("Portuguese", big);
  {
    LogCapture log;
    int applied = 0;
    const int counter = w.manager.AddApplier([&] { ++applied; });
    // True means the name is one of the eight and was applied, not that its file could be read.
    ASSERT_TRUE(w.manager.SetLanguageAction("Portuguese"));
    EXPECT_EQ(w.texts.hintText, defaults.hintText);
    EXPECT_TRUE(w.manager.filelines.empty());
    EXPECT_EQ(log.Count("Languages/Portuguese.txt is larger than"), 1);
    EXPECT_EQ(applied, 1) << "the labels are still refreshed";
    EXPECT_EQ(w.Stored(), "Portuguese");
    w.manager.RemoveApplier(counter);  // it counts into this block's variable
  }
  // A line over the line bound is skipped; the lines around it are read.
  w.File("Spanish", "[hintText]Pista[/hintText]\n[coinText]" + std::string(LanguageManager::kMaxLineBytes, 'x') +
                        "[/coinText]\n[dayText]Día[/dayText]\n");
  LogCapture log;
  w.manager.SetLanguageAction("Spanish");
  EXPECT_EQ(w.texts.hintText, "Pista");
  // Still the default, since neither the refused Portuguese file nor the skipped Spanish line
  // wrote to it.
  EXPECT_EQ(w.texts.coinText, defaults.coinText);
  EXPECT_EQ(w.texts.dayText, "Día");
  EXPECT_EQ(log.Count("Languages/Spanish.txt line 2 is longer than"), 1);
}

TEST(LanguageReader, AMissingFileChangesNoText) {
  LanguageWorld w;
  // German is loaded first so that the store holds something other than its defaults; a reset to
  // them would then show up in hintText.
  w.File("German", "[hintText]Tipp[/hintText]\n");
  w.manager.SetLanguageAction("German");
  LogCapture log;
  w.manager.SetLanguageAction("Dutch");
  EXPECT_EQ(w.texts.hintText, "Tipp");
  // The switch itself goes through without a file: the language becomes Dutch while the texts stay
  // German.
  EXPECT_EQ(w.manager.currentLanguage, "Dutch");
  EXPECT_EQ(log.Count("no language file Languages/Dutch"), 1);
}

}  // namespace
}  // namespace tw::test
