#pragma once
// What the settings tell the game page (the tile style, the face set or the highlighting changed) and what a
// settings switch tells the settings. GameControllerSettings passes the first on to the game controller.
#include <functional>
#include <string>

#include "board/GameController.h"
#include "platform/SceneObject.h"

namespace tw {

class SettingsDelegate {
 public:
  virtual ~SettingsDelegate() = default;
  virtual void ChangeColorAction() = 0;
  virtual void ChangeSpriteAction() = 0;
  virtual void ChangeHighLightAction(bool ishighlight) = 0;
};

class toggleDelegate {
 public:
  virtual ~toggleDelegate() = default;
  virtual void OnClickAction(bool toggle, const std::string& name) = 0;
};

// The game page's controller as the settings' delegate, while its page is shown (a hidden board is re-skinned
// when its next level loads).
class GameControllerSettings : public SceneObject, public SettingsDelegate {
 public:
  // pageShown: whether the game page is shown (empty: always).
  GameControllerSettings(GameController& gc, std::function<bool()> pageShown,
                         std::string name = "GameControllerSettings")
      : SceneObject(std::move(name)), gc_(gc), pageShown_(std::move(pageShown)) {}
  void ChangeColorAction() override {
    if (Shown()) gc_.ChangeColorAction();
  }
  void ChangeSpriteAction() override {
    if (Shown()) gc_.ChangeSpriteAction();
  }
  void ChangeHighLightAction(bool ishighlight) override {
    if (Shown()) gc_.ChangeHighLightAction(ishighlight);
  }

 private:
  bool Shown() const { return !pageShown_ || pageShown_(); }
  GameController& gc_;
  std::function<bool()> pageShown_;
};

}  // namespace tw
