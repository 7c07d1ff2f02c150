#include "shell/GameBackground.h"

#include "platform/Images.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "shell/GameContext.h"

namespace tw {

namespace {
constexpr int kFirstBackground = 18, kLastBackground = 28;
constexpr const char* kDefaultBackground = "Background_20";
}  // namespace

std::string ChosenBackgroundName(const Preferences* prefs) {
  const std::string stored = prefs ? prefs->GetString("BG") : "";
  for (int n = kFirstBackground; n <= kLastBackground; ++n)
    if (stored == "Background_" + std::to_string(n)) return stored;
  return kDefaultBackground;
}

void AddGameBackground(GameContext& context) {
  Canvas& canvas = context.world.Root().AddChild<Canvas>("BackgroundCanvas");
  canvas.sortingOrder = -100;  // under the board
  canvas.raycastTarget = false;
  Image& picture = canvas.AddChild<Image>("Background");
  picture.Stretch();
  picture.raycastTarget = false;
  picture.coverBox = true;
  picture.color = Color{0.08f, 0.09f, 0.12f, 1};  // shown only when the picture is missing
  if (Images* images = context.services.images) {
    picture.image = images->Load("BGs/" + ChosenBackgroundName(context.services.prefs));
    if (picture.image != 0) picture.color = Color::White();
  }
}

}  // namespace tw
