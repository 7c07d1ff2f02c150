/*
 * Passes typed reads and writes on to the preferences store, keeping long and boolean values as
 * integers and doubles as floats. The first facade constructed registers itself in the static
 * pointer, and its destructor takes it out again. Each access checks the store pointer first, so a
 * facade without a store can still be called.
 */
#include "services/KestraCloud.h"

#include "platform/Preferences.h"

namespace tw {

KestraCloud* KestraCloud::instance = nullptr;

KestraCloud::KestraCloud(Preferences* prefs, std::string name) : SceneObject(std::move(name)), prefs_(prefs) {
  if (!instance) instance = this;
  else prefs_ = nullptr;
}

KestraCloud::~KestraCloud() {
  if (instance == this) instance = nullptr;
}

KestraCloud& KestraCloud::Instance() {
  if (instance) return *instance;
  static KestraCloud empty(nullptr, "KestraCloud");
  return empty;
}

int KestraCloud::GetInt(const std::string& key) const { return prefs_ ? prefs_->GetInt(key, 0) : 0; }
int KestraCloud::GetLong(const std::string& key) const { return GetInt(key); }
// Only exactly 1 counts as true: a stored 2 reads as false.
bool KestraCloud::GetBool(const std::string& key) const { return GetInt(key) == 1; }
std::string KestraCloud::GetString(const std::string& key) const { return prefs_ ? prefs_->GetString(key, "") : ""; }

void KestraCloud::SetInt(const std::string& key, int value) {
  if (prefs_) prefs_->SetInt(key, value);
}
void KestraCloud::SetLong(const std::string& key, int64_t value) {
  // For example 4294967301 (2^32 + 5) is stored as 5, and 2147483648 as -2147483648.
  SetInt(key, static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))));
}
void KestraCloud::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }
void KestraCloud::SetString(const std::string& key, const std::string& value) {
  if (prefs_) prefs_->SetString(key, value);
}
void KestraCloud::SetDouble(const std::string& key, double value) {
  if (prefs_) prefs_->SetFloat(key, static_cast<float>(value));
}
void KestraCloud::Save() {
  if (prefs_) prefs_->Save();
}

}  // namespace tw
