// Fuzz target: a language file through the language manager, as the game reads it from its resources.
// Nothing may crash; every text the store holds afterwards must be a piece of the file or the text it had.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "language/LanguageManager.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "look/PageTexts.h"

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
  return 0;
}
