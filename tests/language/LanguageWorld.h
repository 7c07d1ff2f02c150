#pragma once
// A language manager over a resource folder the test writes, an in-memory store of preferences, a text store
// the test owns and a device language the test sets.
#include <memory>
#include <string>

#include "language/LanguageManager.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "look/PageTexts.h"
#include "support/TempDir.h"

namespace tw::test {

struct LanguageWorld {
  TempDir dir;
  std::unique_ptr<Preferences> prefs = Preferences::InMemory();
  Resources resources{dir.path()};
  PageTexts texts;
  std::string device = "English";
  LanguageManager manager{texts, *prefs, resources, [this] { return device; }};

  // Writes "Languages/<name>.txt".
  void File(const std::string& name, const std::string& text) { dir.Write("Languages/" + name + ".txt", text); }
  std::string Stored() const { return prefs->GetString("Language", ""); }
};

}  // namespace tw::test
