#pragma once
// A panel over the game board: the panel base's dimmed backdrop and grow-in box, dressed with a plate, a
// title, an optional line of text and a row of buttons. Showing and hiding it tells its owner through
// onShown / onHidden (the timer is held and released that way).
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Panel.h"

namespace tw {

class Button;
class Image;
class Label;

class GamePanel : public Panel {
 public:
  struct Art {
    ImageId panel = 0;   // the box (nine-sliced)
    ImageId button = 0;  // the buttons (nine-sliced)
    ImageId close = 0;   // the round close button in the box's corner (0: none)
  };
  GamePanel(std::string name, std::string title, Art art);

  Image* plate = nullptr;  // the box's picture, under its content
  Label* title = nullptr;
  Label* message = nullptr;
  Button* closeButton = nullptr;

  // A button along the bottom of the box; its click runs fn and then, when closes is set, hides the panel.
  Button& AddButton(const std::string& name, const std::string& text, std::function<void()> fn,
                    bool closes = true);

 private:
  void LayOutButtons();
  Art art_;
  std::vector<Button*> buttons_;
};

}  // namespace tw
