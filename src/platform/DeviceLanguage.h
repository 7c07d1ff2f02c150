#pragma once
// The device's interface language as an English name ("English", "German", "Polish"...).
#include <string>

namespace tw {

// Reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that order (first non-empty, non "C"/"POSIX" wins) and maps
// the ISO code to an English language name; "English" when nothing is set or the code is unknown.
std::string DeviceLanguageName();
// The mapping on its own, for tests: "de_DE.UTF-8" -> "German", "pt_BR" -> "Portuguese", "xx" -> "English".
std::string LanguageNameFromLocale(const std::string& locale);

}  // namespace tw
