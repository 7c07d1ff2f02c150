#pragma once
// A small key-value facade over the preferences store, for code that keeps its own values there.
#include <cstdint>
#include <string>

#include "platform/SceneObject.h"

namespace tw {

class Preferences;

class KestraCloud : public SceneObject {
 public:
  // A second facade created while one is registered does nothing.
  explicit KestraCloud(Preferences* prefs, std::string name = "KestraCloud");
  ~KestraCloud() override;

  static KestraCloud* instance;
  // The registered facade; without one, a facade with no store (reads give defaults, writes are dropped).
  static KestraCloud& Instance();

  int GetInt(const std::string& key) const;
  int GetLong(const std::string& key) const;
  bool GetBool(const std::string& key) const;
  std::string GetString(const std::string& key) const;
  void SetInt(const std::string& key, int value);
  // Kept as a 32-bit integer: what does not fit is cut off (the low 32 bits).
  void SetLong(const std::string& key, int64_t value);
  void SetBool(const std::string& key, bool value);
  void SetString(const std::string& key, const std::string& value);
  void SetDouble(const std::string& key, double value);
  void Save();

 private:
  Preferences* prefs_;
};

}  // namespace tw
