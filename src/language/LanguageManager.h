#pragma once
// Chooses the interface language, reads its file into the text store, and has every page re-apply its labels
// from the store. Pages and panels register an applier each; applying a language (or the general refresh
// after the coin balance changed) re-reads the file and then runs every applier in registration order.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/SceneObject.h"

namespace tw {

class Preferences;
class Resources;
struct PageTexts;

class LanguageManager : public SceneObject {
 public:
  // The eight languages: the names stored under "Language" and the file names under "Languages/".
  static constexpr std::array<std::string_view, 8> kLanguages = {"English", "Spanish", "Dutch",  "French",
                                                                 "German",  "Italian", "Polish", "Portuguese"};
  static constexpr const char* kPreferenceKey = "Language";
  static constexpr const char* kFolder = "Languages/";
  // A language file holds about 130 short lines; anything far larger is not one, and is not read.
  static constexpr size_t kMaxFileBytes = 1 << 20;
  static constexpr size_t kMaxLineBytes = 4096;

  // The store is the caller's and must outlive the manager; the pages read the same object. deviceLanguage
  // gives the device's interface language as an English name ("German"); empty: no device language.
  LanguageManager(PageTexts& texts, Preferences& prefs, const Resources& resources,
                  std::function<std::string()> deviceLanguage, std::string name = "LanguageManager");
  ~LanguageManager() override;

  // The first manager to start; for the callers that cannot be handed the manager.
  static LanguageManager* instance;
  static LanguageManager* Instance() { return instance; }
  // Start-up: the first manager becomes the instance and applies the chosen language at once (true); a
  // later one does nothing (false).
  bool RegisterAndLoad();

  std::string currentLanguage;            // the language applied last; empty before the first
  std::string readFromFilePath;           // the whole text of the language file read last
  std::vector<std::string> filelines;     // that text split at line feeds

  // True for exactly the eight names, compared letter case included.
  static bool isAvailableLanguage(std::string_view lan);
  // The language to apply: the stored one when it is one of the eight (any other value counts as none),
  // else the device language when it is one of them, else English.
  std::string ChosenLanguage() const;
  // Applies the chosen language; also the request to refresh every text after the coin balance changed.
  void LoadLanguage();
  // Reads the language's file into the store, stores the choice and runs every applier. Refused (false, one
  // log line) for a name that is not one of the eight. A missing or oversized file changes no text, but
  // the choice is still stored and the appliers still run.
  bool SetLanguageAction(const std::string& lang);
  // A language button was pressed.
  void LanguageSelect(const std::string& lang);

  // Appliers write a page's labels from the store. Returns an id for RemoveApplier; an applier may add or
  // remove appliers while it runs (those added run from the next application on).
  int AddApplier(std::function<void()> applier);
  void RemoveApplier(int id);

  PageTexts& Texts() const { return texts_; }
  // Expires when the manager is destroyed, so a panel that outlives it does not reach back into it.
  std::weak_ptr<int> LifeToken() const { return life_; }

 private:
  // Fills readFromFilePath and filelines; returns the file name for log lines.
  std::string ReadLanguageFile(const std::string& lang);
  void ReadSections(const std::string& file);
  void RunAppliers();

  PageTexts& texts_;
  Preferences& prefs_;
  const Resources& resources_;
  std::function<std::string()> deviceLanguage_;
  std::vector<std::pair<int, std::function<void()>>> appliers_;
  int nextApplierId_ = 1;
  bool applying_ = false;
  std::string pending_;  // a language asked for while the appliers ran; applied right after them
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace tw
