/*
 * Builds the canvas behind the board and settles which picture goes on it. AddGameBackground takes
 * a name from ChosenBackgroundName, which checks the stored one with IsKnownBackground, and loads
 * that picture from BGs/. It then gives the animator two image surfaces and three particle
 * effects, and starts it last.
 */
#include "shell/GameBackground.h"

#include "platform/Images.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "shell/Background.h"
#include "shell/GameContext.h"

namespace tw {

namespace {
constexpr int kFirstBackground = 18, kLastBackground = 28;
constexpr const char* kDefaultBackground = "Background_20";
constexpr Color kMissingPicture{0.08f, 0.09f, 0.12f, 1};  // shown only when the picture is missing
}  // namespace

bool IsKnownBackground(const std::string& name) {
  // The whole name has to match: "Background_18" and "Background_28" pass, "Background_17" and
  // "Background_018" do not.
  for (int n = kFirstBackground; n <= kLastBackground; ++n)
    if (name == "Background_" + std::to_string(n)) return true;
  return false;
}

std::string ChosenBackgroundName(const Preferences* prefs) {
  const std::string stored = prefs ? prefs->GetString("BG") : "";
  return IsKnownBackground(stored) ? stored : kDefaultBackground;
}

Background& AddGameBackground(GameContext& context) {
  Canvas& canvas = context.world.Root().AddChild<Canvas>("BackgroundCanvas");
  canvas.sortingOrder = -100;  // under the board
  canvas.raycastTarget = false;
  canvas.clipChildren = true;  // a zoomed picture grows past the window
  Image& picture = canvas.AddChild<Image>("Background");
  Image& wrap = canvas.AddChild<Image>("BackgroundWrap");
  for (Image* surface : {&picture, &wrap}) {
    surface->Stretch();
    surface->raycastTarget = false;
    surface->coverBox = true;
    surface->color = kMissingPicture;
  }
  wrap.SetActive(false);
  Images* images = context.services.images;
  if (images) {
    picture.image = images->Load("BGs/" + ChosenBackgroundName(context.services.prefs));
    // Without an image service, or with an id of 0, the dark fill stays; a loaded picture needs
    // the white tint to show in its own colours.
    if (picture.image != 0) picture.color = Color::White();
  }
  Background& background = canvas.AddChild<Background>(&picture, &wrap, images, "BackgroundAnimator");
  const ImageId dot = images ? images->Load("UI/particle_dust") : 0;
  const ImageId flame = images ? images->Load("UI/particle_flame") : 0;
  const ImageId sparkle = images ? images->Load("UI/particle_sparkle") : 0;
  // The effects share the run's seed and start inactive; the pointer returned is to a child of the
  // canvas.
  auto effect = [&](const char* name, ParticleEffect::Style style, ImageId image) {
    ParticleEffect& e = canvas.AddChild<ParticleEffect>(name, style, context.seed);
    e.Stretch();
    e.raycastTarget = false;
    e.image = image;
    e.SetActive(false);
    return &e;
  };
  background.dustParticles = effect("Dust", ParticleEffect::Style::Dust, dot);
  background.starParticles = effect("Stars", ParticleEffect::Style::Sparkle, sparkle);
  background.firePartciles = effect("Fire", ParticleEffect::Style::Fire, flame);
  // Started only after the three effect pointers are set, so the animator has them from the
  // beginning.
  background.StartAnimation();
  return background;
}

}  // namespace tw
