#include "shell/SettingsController.h"

namespace tw {

SettingsController* SettingsController::instance = nullptr;

SettingsController::SettingsController(std::string name) : SceneObject(std::move(name)) {
  if (!instance) instance = this;
}

SettingsController::~SettingsController() {
  if (instance == this) instance = nullptr;
}

}  // namespace tw
