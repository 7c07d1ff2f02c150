/*
 * Saves the preferences on quitting; a null store is skipped.
 */
#include "shell/ApplicationController.h"

#include "platform/Preferences.h"

namespace tw {

void ApplicationController::OnApplicationQuit() {
  if (prefs_) prefs_->Save();
}

}  // namespace tw
