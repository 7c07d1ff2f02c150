// Fuzz target: a language file through the language manager, as the game reads it from its resources, and
// every text it gave through the fillers the pages use (counted forms, numbers, dates, lists), since any of
// them may be a template. Nothing may crash; every text the store holds afterwards must be a piece of the file
// or the text it had.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "language/LanguageManager.h"
#include "language/TextKeys.h"
#include "look/PageTexts.h"
#include "look/TextForms.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"

namespace {

struct World {
  std::filesystem::path root;
  std::unique_ptr<tw::Preferences> prefs = tw::Preferences::InMemory();
  std::unique_ptr<tw::Resources> resources;
  tw::PageTexts texts;
  std::unique_ptr<tw::LanguageManager> manager;
};

World& TheWorld() {
  static World* world = [] {
    auto* w = new World;
    w->root = std::filesystem::temp_directory_path() / ("tilewise-fuzz-language-" + std::to_string(::getpid()));
    std::filesystem::create_directories(w->root / "Languages");
    w->resources = std::make_unique<tw::Resources>(w->root);
    w->manager = std::make_unique<tw::LanguageManager>(w->texts, *w->prefs, *w->resources,
                                                       [] { return std::string("English"); });
    return w;
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& w = TheWorld();
  const std::string text(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(w.root / "Languages" / "English.txt", std::ios::binary | std::ios::trunc);
    out << text;
  }
  const std::string before = w.texts.hintText;
  if (!w.manager->SetLanguageAction("English")) std::abort();  // English is always a language
  const std::string& after = w.texts.hintText;
  if (after != before && text.find(after) == std::string::npos) std::abort();

  const tw::PageTexts& t = w.texts;
  for (const tw::TextKey& key : tw::TextKeys())
    for (int64_t n : {int64_t{1}, int64_t{22}, INT64_MIN})
      (void)tw::Counted(t, t.*key.field, n);
  for (int month = 0; month <= 13; ++month) {
    (void)tw::MonthName(t, month);
    for (int day : {-1, 0, 1, 22, 31}) (void)tw::DayMonthText(t, day, month);
  }
  (void)tw::ListText(t, {"a", "b", "c"});
  (void)tw::Number(t, INT64_MIN);
  (void)tw::Percent(t, 50);
  return 0;
}
