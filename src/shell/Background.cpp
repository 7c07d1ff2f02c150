#include "shell/Background.h"

#include <cmath>

#include "platform/Images.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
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
      effect->onBeat = true;
      effect->held = held_;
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

void Background::Hold(bool held) {
  held_ = held;
  for (ParticleEffect* effect : {dustParticles, starParticles, firePartciles})
    if (effect) effect->held = held;
}

void Background::LateUpdate(float dt) {
  if (stillness && stillness->KeepsStill() != held_) Hold(!held_);
  const World* world = GetWorld();
  if (held_) {
    if (world) beat_.Skip(world->Time());
    return;
  }
  if (world) dt = beat_.Advance(world->Time(), dt);
  if (dt <= 0) return;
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

float Background::PicturePixels() const {
  if (!backgroundRenderer) return 0;
  const Canvas* canvas = backgroundRenderer->GetCanvas();
  const float scale = backgroundRenderer->localScale.y;
  if (!canvas || scale <= 0) return 0;
  // Read back through the scale it has now: rounded, so that its float noise never moves the picture.
  return std::round(backgroundRenderer->ScreenRect().h / scale * canvas->Space().scale * 64) / 64;
}

// Whole window pixels: between two steps of a slow zoom or scroll the picture stays as it is, so the window
// draws it only when it really moves (about a dozen times a second) and rests in between.
double Background::SecondsToNextChange() const {
  const float pixels = PicturePixels();
  if (pixels <= 0) return kNoChangeDue;
  double due = kNoChangeDue;
  if (animationType == 2 && speed > 0) {
    const float shown = std::round(pixels / zoomVal);  // the picture's height on screen, whole pixels
    if (zoomMode == 1) {  // the scale shrinks, the picture grows
      due = (zoomVal - pixels / (shown + 0.5f)) / speed;
      due = std::min(due, static_cast<double>(zoomVal - kZoomLow) / speed);
    } else {
      due = (pixels / std::max(1.0f, shown - 0.5f) - zoomVal) / speed;
      due = std::min(due, static_cast<double>(1 - zoomVal) / speed);
    }
  } else if (animationType == 1 && scrollspeed > 0) {
    const float shown = std::round(valueY * pixels);
    if (setDir > 0) due = std::min((shown + 0.5f) / pixels - valueY, 1 - valueY) / scrollspeed;
    else due = std::min(valueY - (shown - 0.5f) / pixels, valueY) / scrollspeed;
  }
  if (due == kNoChangeDue || held_) return kNoChangeDue;
  const World* world = GetWorld();
  return world ? beat_.SecondsToMove(world->Time(), std::max(0.0, due)) : std::max(0.0, due) + 0.001;
}

// The picture's scale shows a part of it (0.8: four fifths, so it looks nearer); its offset slides it up by a
// share of its height, the wrap copy filling in below. Both are rounded to whole window pixels.
void Background::ApplyPicture() {
  if (!backgroundRenderer) return;
  const float pixels = PicturePixels();
  float grow = 1.0f / PictureScale();
  float offset = PictureOffset();
  if (pixels > 0) {
    grow = std::round(pixels * grow) / pixels;
    offset = std::round(offset * pixels) / pixels;
  }
  backgroundRenderer->localScale = {grow, grow, 1};
  const float h = backgroundRenderer->ScreenRect().h / grow;
  backgroundRenderer->SetOffset({0, -offset * h});
  if (wrapRenderer) {
    wrapRenderer->image = backgroundRenderer->image;
    wrapRenderer->color = backgroundRenderer->color;
    wrapRenderer->SetActive(animationType == 1 && backgroundRenderer->image != 0);
    wrapRenderer->SetOffset({0, (1 - offset) * h});
  }
}

}  // namespace tw
