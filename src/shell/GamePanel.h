#pragma once
// A panel over the game board: a dimmed backdrop that keeps taps off the board, and a box that pops in from
// half size with a title, an optional line of text and a row of buttons. Showing and hiding it tells its
// owner through onShown / onHidden (the timer pauses and resumes that way).
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Widget.h"

namespace tw {

class Button;
class Image;
class Label;

class GamePanel : public Widget {
 public:
  struct Art {
    ImageId panel = 0;   // the box (nine-sliced)
    ImageId button = 0;  // the buttons (nine-sliced)
    ImageId close = 0;   // the round close button in the box's corner (0: none)
  };
  GamePanel(std::string name, std::string title, Art art);

  std::function<void()> onShown;
  std::function<void()> onHidden;

  Image* box = nullptr;
  Label* title = nullptr;
  Label* message = nullptr;
  Button* closeButton = nullptr;

  // A button along the bottom of the box; its click runs fn and then, when closes is set, hides the panel.
  Button& AddButton(const std::string& name, const std::string& text, std::function<void()> fn,
                    bool closes = true);
  void Show() { SetActive(true); }
  void Hide() { SetActive(false); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void LayOutButtons();
  Art art_;
  std::vector<Button*> buttons_;
};

}  // namespace tw
