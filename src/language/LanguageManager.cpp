#include "language/LanguageManager.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "language/TextKeys.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/base/TextSections.h"
#include "look/PageTexts.h"

namespace tw {
namespace {

constexpr const char* kTag = "LanguageManager";
// Appliers that keep asking for another language would otherwise never let an application end.
constexpr int kMaxRounds = 4;

// The opening and closing tag of every key, made once.
struct Tags {
  std::string open, close;
  std::string PageTexts::*field;
};
const std::vector<Tags>& AllTags() {
  static const std::vector<Tags> tags = [] {
    std::vector<Tags> out;
    for (const TextKey& k : TextKeys())
      out.push_back({"[" + std::string(k.key) + "]", "[/" + std::string(k.key) + "]", k.field});
    return out;
  }();
  return tags;
}

}  // namespace

LanguageManager* LanguageManager::instance = nullptr;

LanguageManager::LanguageManager(PageTexts& texts, Preferences& prefs, const Resources& resources,
                                 std::function<std::string()> deviceLanguage, std::string name)
    : SceneObject(std::move(name)),
      texts_(texts),
      prefs_(prefs),
      resources_(resources),
      deviceLanguage_(std::move(deviceLanguage)) {}

LanguageManager::~LanguageManager() {
  if (instance == this) instance = nullptr;
}

bool LanguageManager::RegisterAndLoad() {
  if (instance) return false;
  instance = this;
  LoadLanguage();
  return true;
}

bool LanguageManager::isAvailableLanguage(std::string_view lan) {
  return std::find(kLanguages.begin(), kLanguages.end(), lan) != kLanguages.end();
}

std::string LanguageManager::ChosenLanguage() const {
  // Only the eight names ever reach the resource path: an edited preference counts as no choice.
  const std::string stored = prefs_.GetString(kPreferenceKey, "");
  if (isAvailableLanguage(stored)) return stored;
  if (!stored.empty())
    LogWarning(kTag, "stored language " + QuotedForLog(stored) + " is not one of ours; choosing anew");
  const std::string device = deviceLanguage_ ? deviceLanguage_() : std::string();
  return isAvailableLanguage(device) ? device : std::string(kLanguages[0]);
}

void LanguageManager::LoadLanguage() {
  // With no choice stored (or none this run can read) the language chosen here is a default: it never
  // replaces what another instance of the game stored meanwhile, nor the unreadable value.
  if (!prefs_.HasKey(kPreferenceKey)) prefs_.SetDefaultString(kPreferenceKey, ChosenLanguage());
  SetLanguageAction(ChosenLanguage());
}

void LanguageManager::LanguageSelect(const std::string& lang) { SetLanguageAction(lang); }

bool LanguageManager::SetLanguageAction(const std::string& lang) {
  if (!isAvailableLanguage(lang)) {
    LogWarning(kTag, "not one of our languages: " + QuotedForLog(lang) + "; nothing applied");
    return false;
  }
  if (applying_) {
    // Asked for from inside an applier: the texts must not change under the appliers still to run.
    pending_ = lang;
    return true;
  }
  std::string next = lang;
  for (int round = 0; !next.empty(); ++round) {
    if (round == kMaxRounds) {
      LogWarning(kTag, "the appliers keep asking for another language; stopped at " + currentLanguage);
      break;
    }
    pending_.clear();
    ReadSections(ReadLanguageFile(next));
    prefs_.SetString(kPreferenceKey, next);
    currentLanguage = next;
    applying_ = true;
    RunAppliers();
    applying_ = false;
    next = pending_;
  }
  pending_.clear();
  return true;
}

std::string LanguageManager::ReadLanguageFile(const std::string& lang) {
  readFromFilePath.clear();
  filelines.clear();
  const std::string path = kFolder + lang;
  // The loader takes "<path>.json" before "<path>.txt"; the size is checked on the file it will read.
  std::string name = path + ".json";
  std::optional<std::filesystem::path> file = resources_.FindFile(path, ".json");
  if (!file) {
    name = path + ".txt";
    file = resources_.FindFile(path, ".txt");
  }
  if (!file) {
    LogError(kTag, "no language file " + path + "; the texts stay as they were");
    return path;
  }
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(*file, ec);
  if (ec || bytes > kMaxFileBytes) {
    LogError(kTag, name + " is larger than " + std::to_string(kMaxFileBytes) +
                       " bytes; not read, the texts stay as they were");
    return name;
  }
  std::optional<std::string> text = resources_.LoadText(path);
  if (!text || text->size() > kMaxFileBytes) {
    LogError(kTag, "cannot read " + name + "; the texts stay as they were");
    return name;
  }
  readFromFilePath = std::move(*text);
  size_t start = 0;
  while (start <= readFromFilePath.size()) {
    const size_t end = readFromFilePath.find('\n', start);
    if (end == std::string::npos) {
      filelines.push_back(readFromFilePath.substr(start));
      break;
    }
    filelines.push_back(readFromFilePath.substr(start, end - start));
    start = end + 1;
  }
  return name;
}

void LanguageManager::ReadSections(const std::string& file) {
  // Every line against every key, in file order, so a key on several lines ends with the last line's text
  // and a key on no line keeps the text it had (one line names how many, and the first).
  if (filelines.empty()) return;  // not read, and said so
  const std::vector<Tags>& tags = AllTags();
  std::vector<bool> found(tags.size(), false);
  for (size_t n = 0; n < filelines.size(); ++n) {
    const std::string& line = filelines[n];
    const std::string where = file + " line " + std::to_string(n + 1);
    if (line.size() > kMaxLineBytes) {
      LogWarning(kTag, where + " is longer than " + std::to_string(kMaxLineBytes) + " bytes; skipped");
      continue;
    }
    for (size_t k = 0; k < tags.size(); ++k) {
      const Tags& tag = tags[k];
      if (line.find(tag.open) == std::string::npos) continue;
      if (std::optional<std::string> text = betweenStrings(line, tag.open, tag.close)) {
        texts_.*tag.field = std::move(*text);
        found[k] = true;
      } else {
        LogWarning(kTag, where + ": " + tag.open + " has no " + tag.close + " after it; that text is skipped");
      }
    }
  }
  const auto missing = static_cast<size_t>(std::count(found.begin(), found.end(), false));
  if (missing == 0) return;
  const size_t first = static_cast<size_t>(std::find(found.begin(), found.end(), false) - found.begin());
  LogWarning(kTag, file + " lacks " + std::to_string(missing) + " of the " + std::to_string(tags.size()) +
                       " texts (the first: " + tags[first].open + "); they keep the texts they had");
}

int LanguageManager::AddApplier(std::function<void()> applier) {
  const int id = nextApplierId_++;
  appliers_.emplace_back(id, std::move(applier));
  return id;
}

void LanguageManager::RemoveApplier(int id) {
  std::erase_if(appliers_, [id](const auto& a) { return a.first == id; });
}

void LanguageManager::RunAppliers() {
  std::vector<int> ids;
  ids.reserve(appliers_.size());
  for (const auto& a : appliers_) ids.push_back(a.first);
  for (int id : ids) {
    const auto it = std::find_if(appliers_.begin(), appliers_.end(), [id](const auto& a) { return a.first == id; });
    if (it == appliers_.end() || !it->second) continue;  // removed by an earlier applier
    // A copy: the applier may remove itself while it runs.
    const std::function<void()> apply = it->second;
    apply();
  }
}

}  // namespace tw
