/*
 * Checks how a locale text becomes an English language name, first through the mapping alone and
 * then through the process environment. The second test changes four variables shared by the whole
 * process, so it saves them at the start and puts them back at its end.
 */
#include "platform/DeviceLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(DeviceLanguage, LocaleToEnglishName) {
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "English"}, {"es_ES", "Spanish"},      {"nl_NL.UTF-8", "Dutch"}, {"fr_CA", "French"},
      {"de_DE.UTF-8", "German"},  {"it", "Italian"},         {"pl_PL", "Polish"},      {"pt_BR", "Portuguese"},
      {"ru_RU.KOI8-R", "Russian"}, {"ja_JP.eucJP", "Japanese"}, {"DE-at", "German"},  {"sr_RS@latin", "English"},
      {"xx", "English"},          {"", "English"},
  };
  for (auto [locale, name] : cases) EXPECT_EQ(tw::LanguageNameFromLocale(locale), name) << locale;
}

TEST(DeviceLanguage, ReadsTheUsualVariablesInOrder) {
  const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::string saved[4];
  bool had[4];
  // Unset and set to nothing are different states, so had[i] is kept beside the text. The value is
  // copied before unsetenv, after which getenv's pointer may no longer be valid.
  for (int i = 0; i < 4; ++i) {
    const char* v = std::getenv(names[i]);
    had[i] = v != nullptr;
    if (v) saved[i] = v;
    unsetenv(names[i]);
  }
  EXPECT_EQ(tw::DeviceLanguageName(), "English");
  setenv("LANG", "pl_PL.UTF-8", 1);
  EXPECT_EQ(tw::DeviceLanguageName(), "Polish");
  setenv("LC_MESSAGES", "C", 1);  // "C" means nothing chosen
  EXPECT_EQ(tw::DeviceLanguageName(), "Polish");
  setenv("LC_ALL", "fr_FR.UTF-8", 1);
  EXPECT_EQ(tw::DeviceLanguageName(), "French");
  // LANGUAGE is a colon-separated list: its C entry is passed over, and de wins over both the
  // later en and the French in LC_ALL.
  setenv("LANGUAGE", "C:de:en", 1);
  EXPECT_EQ(tw::DeviceLanguageName(), "German");
  for (int i = 0; i < 4; ++i) had[i] ? setenv(names[i], saved[i].c_str(), 1) : unsetenv(names[i]);
}

}  // namespace
