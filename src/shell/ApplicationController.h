#pragma once
// What happens when the game quits (window closed, Ctrl+C, a stop signal): the game in progress is saved and
// every preference written during the run is made durable.
#include <string>

#include "platform/SceneObject.h"

namespace tw {

class GameController;
class Preferences;

class ApplicationController : public SceneObject {
 public:
  explicit ApplicationController(Preferences* prefs, std::string name = "ApplicationController")
      : SceneObject(std::move(name)), prefs_(prefs) {}
  void OnApplicationQuit();

  GameController* game = nullptr;  // the board whose level in progress is kept at the end

 private:
  Preferences* prefs_;
};

}  // namespace tw
