#pragma once
// One star icon of the level timer: lit or out.
#include "platform/DrawList.h"
#include "platform/SceneObject.h"

namespace tw {

class Image;

class TimerStar : public SceneObject {
 public:
  explicit TimerStar(std::string name = "TimerStar") : SceneObject(std::move(name)) {}

  ImageId disableImage = 0;  // a star that is out
  ImageId enableImage = 0;   // a lit star
  Image* image = nullptr;    // shows one of the two
  bool isEnabled = true;

  void EnableStar();
  void disableStar();
};

}  // namespace tw
