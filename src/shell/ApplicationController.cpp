#include "shell/ApplicationController.h"

#include "board/GameController.h"
#include "platform/Preferences.h"

namespace tw {

void ApplicationController::OnApplicationQuit() {
  // The file reaches the disk as the data controller goes, after this.
  if (game) game->SaveDataAction();
  if (prefs_) prefs_->Flush();
}

}  // namespace tw
