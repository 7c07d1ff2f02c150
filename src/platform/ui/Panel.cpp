#include "platform/ui/Panel.h"

#include "platform/World.h"
#include "platform/ui/Image.h"

namespace tw {

Panel::Panel(std::string name, float scale, float backdrop) : Widget(std::move(name)), openScale(scale) {
  Stretch();
  Image& dim = AddChild<Image>("Backdrop", 0, Color{0, 0, 0, backdrop});
  dim.Stretch();
  panelObject = &AddChild<Widget>("Box");
  panelObject->raycastTarget = false;
  panelObject->Stretch();
  panelObject->localScale = {openScale, openScale, 1};
  SetActive(false);
}

void Panel::OnEnable() {
  opened_ = false;
  Shown();
  if (onShown) onShown();
  grow_.Kill();
  World* world = GetWorld();
  if (!world || !panelObject) {
    if (panelObject) panelObject->localScale = {1, 1, 1};
    opened_ = true;
    GrownIn();
    return;
  }
  // From wherever the box is now (an opening right after a close starts from the reduced scale).
  grow_ = world->Tweens().Scale(*panelObject, Vec3{1, 1, 1}, openSeconds);
  grow_.OnComplete([this] {
    opened_ = true;
    GrownIn();
  });
}

void Panel::OnDisable() {
  // A killed tween runs no completion: a panel closed while growing never acts on its opening.
  grow_.Kill();
  opened_ = false;
  if (panelObject) panelObject->localScale = {openScale, openScale, 1};
  Hidden();
  if (onHidden) onHidden();
}

}  // namespace tw
