// Which language applies: the stored choice when it is one of the eight, else the device's language when it
// is one of them, else English; and only one of the eight names is ever stored. Also the appliers that
// bring every page's labels up to date, and the single instance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LanguageWorld.h"
#include "platform/DeviceLanguage.h"
#include "support/LogCapture.h"

namespace tw::test {
namespace {

TEST(LanguageChoice, ExactlyTheEightNamesAreLanguages) {
  for (const char* name : {"English", "Spanish", "Dutch", "French", "German", "Italian", "Polish", "Portuguese"})
    EXPECT_TRUE(LanguageManager::isAvailableLanguage(name)) << name;
  for (const char* name : {"", "english", "ENGLISH", "English ", "Japanese", "Languages/English", "../English",
                           "Eng", "EnglishX", "Portugese"})
    EXPECT_FALSE(LanguageManager::isAvailableLanguage(name)) << name;
}

TEST(LanguageChoice, StoredChoiceElseDeviceElseEnglish) {
  struct Case {
    const char* stored;  // nullptr: no key
    const char* device;
    const char* want;
  };
  const Case cases[] = {
      {nullptr, "Polish", "Polish"},            // first start on a Polish device
      {nullptr, "Japanese", "English"},         // a device language we do not offer
      {nullptr, "", "English"},
      {"German", "Polish", "German"},           // a stored choice wins over the device
      {"", "French", "French"},
      // An edited preference never names a resource: it counts as no choice at all.
      {"Klingon", "Italian", "Italian"},
      {"../../secret", "Dutch", "Dutch"},
      {"Languages/German", "Japanese", "English"},
      {"german", "Spanish", "Spanish"},
  };
  for (const Case& c : cases) {
    LanguageWorld w;
    if (c.stored) w.prefs->SetString("Language", c.stored);
    w.device = c.device;
    LogCapture log;
    w.manager.LoadLanguage();
    EXPECT_EQ(w.manager.currentLanguage, c.want) << c.stored << " / " << c.device;
    EXPECT_EQ(w.Stored(), c.want) << "the applied language is stored";
    const bool refused = c.stored && *c.stored && !LanguageManager::isAvailableLanguage(c.stored);
    EXPECT_EQ(log.Count("is not one of ours"), refused ? 1 : 0) << c.stored;
  }
}

TEST(LanguageChoice, ANameOutsideTheEightIsNeverAppliedOrStored) {
  LanguageWorld w;
  w.dir.Write("Secret.txt", "[hintText]leaked[/hintText]\n");
  w.File("German", "[hintText]Tipp[/hintText]\n");
  w.manager.SetLanguageAction("German");
  int applied = 0;
  w.manager.AddApplier([&] { ++applied; });
  LogCapture log;
  for (const char* name : {"../Secret", "Klingon", ""}) EXPECT_FALSE(w.manager.SetLanguageAction(name)) << name;
  w.manager.LanguageSelect("../Secret");
  EXPECT_EQ(w.texts.hintText, "Tipp");
  EXPECT_EQ(w.Stored(), "German");
  EXPECT_EQ(w.manager.currentLanguage, "German");
  EXPECT_EQ(applied, 0);
  EXPECT_EQ(log.Count("not one of our languages"), 4);
}

TEST(LanguageChoice, TheDeviceLocaleMapsToOneOfTheEight) {
  // The platform names the device language in English; the manager offers it only when it is one of ours.
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "German"}, {"pt_BR", "Portuguese"}, {"nl_BE", "Dutch"}, {"es_MX", "Spanish"},
      {"fr_CA", "French"},       {"it_IT", "Italian"},    {"pl_PL", "Polish"}, {"en_GB", "English"},
      {"ja_JP", "English"},      {"ru_RU", "English"},    {"C", "English"},    {"", "English"},
  };
  for (auto [locale, want] : cases) {
    LanguageWorld w;
    w.device = LanguageNameFromLocale(locale);
    w.manager.LoadLanguage();
    EXPECT_EQ(w.manager.currentLanguage, want) << locale;
  }
}

TEST(LanguageChoice, AppliersRunAfterEveryApplicationInOrder) {
  LanguageWorld w;
  w.File("English", "[coinText]coins[/coinText]\n");
  w.File("Polish", "[coinText]monet[/coinText]\n");
  w.prefs->SetInt("Coins", 125);
  std::vector<std::string> seen;
  std::string coinLabel;
  // The coin counter is an applier like any page.
  w.manager.AddApplier([&] { coinLabel = std::to_string(w.prefs->GetInt("Coins", 0)) + " " + w.texts.coinText; });
  const int second = w.manager.AddApplier([&] { seen.push_back("second:" + w.manager.currentLanguage); });
  w.manager.AddApplier([&] { seen.push_back("third"); });

  w.manager.LoadLanguage();
  EXPECT_EQ(coinLabel, "125 coins");
  w.prefs->SetInt("Coins", 95);
  w.manager.LoadLanguage();  // the refresh after the balance changed
  EXPECT_EQ(coinLabel, "95 coins");
  w.manager.RemoveApplier(second);
  w.manager.LanguageSelect("Polish");
  EXPECT_EQ(coinLabel, "95 monet");
  EXPECT_EQ(seen, (std::vector<std::string>{"second:English", "third", "second:English", "third", "third"}));
}

TEST(LanguageChoice, AppliersMayChangeTheListOrAskForALanguageWhileTheyRun) {
  LanguageWorld w;
  w.File("English", "[hintText]Hint[/hintText]\n");
  w.File("German", "[hintText]Tipp[/hintText]\n");
  std::vector<std::string> seen;
  int self = 0;
  int later = 0;
  self = w.manager.AddApplier([&] {
    seen.push_back("once:" + w.texts.hintText);
    w.manager.RemoveApplier(self);  // removing itself while it runs
    w.manager.RemoveApplier(later);
    w.manager.AddApplier([&] { seen.push_back("added:" + w.texts.hintText); });
    w.manager.LanguageSelect("German");  // waits until every applier has seen the English texts
  });
  later = w.manager.AddApplier([&] { seen.push_back("removed before it ran"); });
  w.manager.LanguageSelect("English");
  EXPECT_EQ(seen, (std::vector<std::string>{"once:Hint", "added:Tipp"}));
  EXPECT_EQ(w.manager.currentLanguage, "German");
  EXPECT_EQ(w.Stored(), "German");
}

TEST(LanguageChoice, TheFirstManagerToStartIsTheInstanceAndAppliesAtOnce) {
  ASSERT_EQ(LanguageManager::Instance(), nullptr);
  LanguageWorld first;
  first.File("Polish", "[hintText]Podpowiedź[/hintText]\n");
  first.device = "Polish";
  LanguageWorld second;
  EXPECT_TRUE(first.manager.RegisterAndLoad());
  EXPECT_EQ(LanguageManager::Instance(), &first.manager);
  EXPECT_EQ(first.texts.hintText, "Podpowiedź");
  EXPECT_EQ(first.Stored(), "Polish");
  EXPECT_FALSE(second.manager.RegisterAndLoad()) << "a further manager does nothing";
  EXPECT_TRUE(second.manager.currentLanguage.empty());
  EXPECT_FALSE(second.prefs->HasKey("Language"));
  EXPECT_EQ(LanguageManager::Instance(), &first.manager);
}

TEST(LanguageChoice, TheInstanceGoesWithItsManager) {
  {
    LanguageWorld w;
    w.manager.RegisterAndLoad();
    EXPECT_EQ(LanguageManager::Instance(), &w.manager);
  }
  EXPECT_EQ(LanguageManager::Instance(), nullptr);
}

}  // namespace
}  // namespace tw::test
