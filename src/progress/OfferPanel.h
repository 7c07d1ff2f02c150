#pragma once
// The look of the panels that offer boosters (more hints, more shuffles, the two dead-end panels): the
// panel base's backdrop and grow-in box, dressed with a plate, a title, a line of text, a column of wide
// buttons and a round close button in the corner. The panels write their texts from the text store when
// they are shown and when the texts are applied again.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Panel.h"

namespace tw {

class Button;
class Image;
class Images;
class Label;
struct PageTexts;

// The English texts, for panels that are shown before (or without) a text store of the game's.
const PageTexts& DefaultPageTexts();

class OfferPanel : public Panel {
 public:
  OfferPanel(std::string name, Images* images);

  const PageTexts* texts;  // never null; the game's store once the shell hands it in
  Image* plate = nullptr;  // the box's picture, under its content
  Label* title = nullptr;
  Label* message = nullptr;
  Button* closeButton = nullptr;

  // A button in the column under the text, in the colour of the picture ("UI/button_green"...). Its label is
  // the child "Text"; the button only runs fn (panels close themselves where they should).
  Button& AddButton(const std::string& name, const std::string& picture, std::function<void()> fn);
  // Shows or hides a button made by AddButton; the column closes up over hidden ones.
  void ShowButton(Button& button, bool shown);
  // The label of a button made by AddButton.
  static Label& Caption(Button& button);

  // Writes the panel's fixed texts from `texts`.
  virtual void ApplyTexts() {}

 private:
  void LayOut();
  Images* images_;
  std::vector<Button*> buttons_;
};

}  // namespace tw
