/*
 * Turns the process environment into one English language name in two steps: a variable's value is
 * cut down to one usable list entry, then that entry's leading code is looked up in a fixed table.
 * Each path ends in a name, so the result is never empty. Nothing is cached; the environment is
 * read again on each call.
 */
#include "platform/DeviceLanguage.h"

#include <cstdlib>
#include <string_view>

namespace tw {
namespace {

struct Entry {
  std::string_view code, name;
};

constexpr Entry kLanguages[] = {
    {"en", "English"},    {"es", "Spanish"},  {"nl", "Dutch"},      {"fr", "French"},     {"de", "German"},
    {"it", "Italian"},    {"pl", "Polish"},   {"pt", "Portuguese"}, {"ru", "Russian"},    {"ja", "Japanese"},
    {"zh", "Chinese"},    {"ko", "Korean"},   {"tr", "Turkish"},    {"sv", "Swedish"},    {"da", "Danish"},
    {"fi", "Finnish"},    {"nb", "Norwegian"}, {"nn", "Norwegian"}, {"no", "Norwegian"},  {"cs", "Czech"},
    {"sk", "Slovak"},     {"el", "Greek"},    {"hu", "Hungarian"},  {"ro", "Romanian"},   {"uk", "Ukrainian"},
    {"bg", "Bulgarian"},  {"hr", "Croatian"}, {"ar", "Arabic"},     {"he", "Hebrew"},     {"hi", "Hindi"},
    {"id", "Indonesian"}, {"ms", "Malay"},    {"th", "Thai"},       {"vi", "Vietnamese"}, {"ca", "Catalan"},
};

// The first entry of a LANGUAGE-style list ("de:en") that names a real locale.
std::string FirstUsable(std::string_view value) {
  while (!value.empty()) {
    size_t colon = value.find(':');
    std::string_view item = value.substr(0, colon);
    // "C.UTF-8::de" gives "de": the first item fails the "C." test and the second is empty.
    if (!item.empty() && item != "C" && item != "POSIX" && item.substr(0, 2) != "C.") return std::string(item);
    // Needed on the last item: npos + 1 wraps to 0, so nothing would be removed and the loop would
    // not end.
    if (colon == std::string_view::npos) break;
    value.remove_prefix(colon + 1);
  }
  return {};
}

}  // namespace

std::string LanguageNameFromLocale(const std::string& locale) {
  // "pt_BR.UTF-8@euro" -> "pt"
  std::string code;
  for (char c : locale) {
    if (c == '_' || c == '-' || c == '.' || c == '@' || c == ':') break;
    code += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  for (const Entry& e : kLanguages)
    if (e.code == code) return std::string(e.name);
  return "English";
}

std::string DeviceLanguageName() {
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (!value) continue;
    std::string locale = FirstUsable(value);
    // The first usable value decides even when its code is unknown: LANGUAGE=xx with LANG=de_DE
    // gives "English".
    if (!locale.empty()) return LanguageNameFromLocale(locale);
  }
  return "English";
}

}  // namespace tw
