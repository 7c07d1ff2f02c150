#include "shell/Background.h"

#include "platform/Images.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"

namespace tw {

namespace {
constexpr float kZoomLow = 0.8f;
}  // namespace

Background::Background(Image* picture, Image* wrap, const Images* images, std::string name)
    : SceneObject(std::move(name)), backgroundRenderer(picture), wrapRenderer(wrap), images_(images) {
  WantUpdates();
}

int Background::AnimationOf(const std::string& n) {
  if (n == "Background_24" || n == "Background_25") return 1;
  for (const char* zoom : {"Background_18", "Background_19", "Background_20", "Background_21", "Background_22",
                           "Background_23", "Background_27", "Background_28"})
    if (n == zoom) return 2;
  return 0;
}

std::string Background::PictureName() const {
  if (!backgroundRenderer || !images_ || backgroundRenderer->image == 0) return "";
  std::string n = images_->Name(backgroundRenderer->image);
  const size_t slash = n.rfind('/');
  if (slash != std::string::npos) n = n.substr(slash + 1);
  const size_t dot = n.rfind('.');
  if (dot != std::string::npos) n = n.substr(0, dot);
  return n;
}

void Background::StartAnimation() {
  const std::string name = PictureName();
  LogLine("Background", "surface shows \"" + name + "\"");
  animationType = AnimationOf(name);
  if (animationType == 1) {
    valueY = 0;
    setDir = 1;
  } else if (animationType == 2) {
    zoomVal = 1;
    zoomMode = 1;
    ParticleEffect* effect = nullptr;
    if (name == "Background_19" || name == "Background_20") effect = dustParticles;
    if (name == "Background_21") effect = firePartciles;
    if (effect) {
      effect->SetActive(true);
      effect->Play();
    }
  }
  ApplyPicture();
}

void Background::StopAnimation() {
  animationType = 0;
  zoomVal = 1;
  valueY = 0;
  for (ParticleEffect* effect : {dustParticles, starParticles, firePartciles}) {
    if (!effect) continue;
    effect->Stop(true);
    effect->SetActive(false);
  }
  ApplyPicture();
}

void Background::LateUpdate(float dt) {
  if (animationType == 2) {
    const float d = dt * speed;
    if (zoomMode == 1) {
      zoomVal -= d;
      if (zoomVal < kZoomLow) zoomMode = -1;
    } else {
      zoomVal += d;
      if (zoomVal >= 1) zoomMode = 1;
    }
  } else if (animationType == 1) {
    valueY += dt * scrollspeed * static_cast<float>(setDir);
    if (valueY <= 0 || valueY >= 1) {
      setDir = -setDir;
      valueY = valueY > 0 ? 1.0f : 0.0f;
    }
  } else {
    return;
  }
  ApplyPicture();
}

// The picture's scale shows a part of it (0.8: four fifths, so it looks nearer); its offset slides it up by a
// share of its height, the wrap copy filling in below.
void Background::ApplyPicture() {
  if (!backgroundRenderer) return;
  const float grow = 1.0f / PictureScale();
  backgroundRenderer->localScale = {grow, grow, 1};
  const float h = backgroundRenderer->ScreenRect().h / grow;
  const float offset = PictureOffset();
  backgroundRenderer->SetOffset({0, -offset * h});
  if (wrapRenderer) {
    wrapRenderer->image = backgroundRenderer->image;
    wrapRenderer->color = backgroundRenderer->color;
    wrapRenderer->SetActive(animationType == 1 && backgroundRenderer->image != 0);
    wrapRenderer->SetOffset({0, (1 - offset) * h});
  }
}

}  // namespace tw
