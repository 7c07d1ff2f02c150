// The animation behind the board, chosen by the picture's name: which names scroll, zoom or stay still,
// which particle effect shows, and how the zoom and the scroll move over time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>

#include "frontend/FrontendFixture.h"
#include "platform/ImageStore.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "shell/Background.h"

namespace tw::test {
namespace {

struct Scene {
  Resources assets{TILEWISE_ASSETS_DIR};
  ImageStore images{assets};
  UiWorld ui;
  Image* picture = nullptr;
  Image* wrap = nullptr;
  Background* background = nullptr;
  ParticleEffect *dust = nullptr, *stars = nullptr, *fire = nullptr;

  Scene() {
    picture = &ui.canvas->AddChild<Image>("Picture");
    wrap = &ui.canvas->AddChild<Image>("Wrap");
    for (Image* surface : {picture, wrap}) surface->Stretch();
    background = &ui.canvas->AddChild<Background>(picture, wrap, &images, "Animator");
    auto effect = [&](const char* name) {
      ParticleEffect& e = ui.canvas->AddChild<ParticleEffect>(name);
      e.SetActive(false);
      return &e;
    };
    background->dustParticles = dust = effect("Dust");
    background->starParticles = stars = effect("Stars");
    background->firePartciles = fire = effect("Fire");
  }
  // What BGSelect does: the animation stops, the surface takes the picture, the animation starts.
  void Show(const std::string& name) {
    background->StopAnimation();
    picture->image = images.Load("BGs/" + name);
    background->StartAnimation();
  }
  std::string Effects() const {
    std::string out;
    for (const ParticleEffect* e : {dust, stars, fire})
      if (e->ActiveSelf() && e->IsPlaying()) out += (out.empty() ? "" : "+") + e->Name();
    return out;
  }
};

TEST(BackgroundAnimation, EachNameHasItsAnimationAndEffect) {
  struct Case {
    const char* name;
    int animation;
    const char* effect;
  };
  const Case cases[] = {
      {"Background_18", 2, ""},     {"Background_19", 2, "Dust"}, {"Background_20", 2, "Dust"},
      {"Background_21", 2, "Fire"}, {"Background_22", 2, ""},     {"Background_23", 2, ""},
      {"Background_24", 1, ""},     {"Background_25", 1, ""},     {"Background_26", 0, ""},
      {"Background_27", 2, ""},     {"Background_28", 2, ""},
  };
  Scene s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.Show(c.name);
    EXPECT_EQ(s.background->animationType, c.animation);
    EXPECT_EQ(Background::AnimationOf(c.name), c.animation);
    EXPECT_EQ(s.Effects(), c.effect) << "the previous background's effect went with it";
    EXPECT_EQ(s.wrap->ActiveSelf(), c.animation == 1) << "only a scroll needs the second copy";
  }
  for (const char* other : {"", "Background_2", "Background_240", "background_24"})
    EXPECT_EQ(Background::AnimationOf(other), 0) << other;

  s.Show("Background_21");
  s.background->StopAnimation();
  EXPECT_EQ(s.Effects(), "");
  EXPECT_EQ(s.background->animationType, 0);
  EXPECT_EQ(s.picture->localScale.x, 1.0f);
}

TEST(BackgroundAnimation, AZoomSwingsBetweenFourFifthsAndFull) {
  Scene s;
  s.Show("Background_18");
  float low = 1, high = 0;
  bool grewAgain = false;
  // 0.01 per second: 20 s down to 0.8, 20 s back up.
  for (int frame = 0; frame < 60 * 50; ++frame) {
    s.ui.Step();
    low = std::min(low, s.background->zoomVal);
    high = std::max(high, s.background->zoomVal);
    grewAgain = grewAgain || (low < 0.8f && s.background->zoomMode == 1);
    // The picture shows a part of itself, its height on screen rounded to whole window pixels.
    const float pixels = s.picture->ScreenRect().h;  // the window is 1080x1920: one pixel per canvas unit
    ASSERT_NEAR(pixels, 1920 / s.background->zoomVal, 0.5f);
    ASSERT_NEAR(pixels, std::round(pixels), 0.01f);
  }
  // It turns on the first step past either end: a step of the background's beat at most beyond it.
  const float step = 0.01f / static_cast<float>(kBackgroundSteps) + 0.0001f;
  EXPECT_NEAR(low, 0.8f, step);
  EXPECT_LE(high, 1.0f + step);
  EXPECT_TRUE(grewAgain);
}

TEST(BackgroundAnimation, AScrollRunsDownTheWholePictureAndBack) {
  Scene s;
  s.Show("Background_24");
  s.background->scrollspeed = 0.5f;  // two seconds each way
  const float height = s.picture->ScreenRect().h;
  float high = 0;
  bool back = false;
  for (int frame = 0; frame < 60 * 5; ++frame) {
    s.ui.Step();
    const float y = s.background->valueY;
    ASSERT_GE(y, 0.0f);
    ASSERT_LE(y, 1.0f);
    high = std::max(high, y);
    back = back || (high == 1.0f && y < 0.5f);
    // The picture slides up by its share of the height; the copy fills in below it.
    ASSERT_NEAR(s.picture->ScreenRect().y, -y * height, 0.5f);
    ASSERT_NEAR(s.wrap->ScreenRect().y, (1 - y) * height, 0.5f);
  }
  EXPECT_EQ(high, 1.0f);
  EXPECT_TRUE(back);
  s.Show("Background_20");
  EXPECT_EQ(s.background->valueY, 0.0f);
  EXPECT_NEAR(s.picture->ScreenRect().y, 0, 0.5f);
}

// The window rests until the announced time: stepping exactly there always finds the picture moved by one
// pixel, or the animation turned; a still picture announces nothing.
TEST(BackgroundAnimation, TheNextWholePixelIsAnnounced) {
  for (const char* name : {"Background_18", "Background_24"}) {
    SCOPED_TRACE(name);
    Scene s;
    s.Show(name);
    s.background->scrollspeed = 0.05f;
    auto shown = [&] { return std::pair{s.picture->localScale.y, s.picture->ScreenRect().y}; };
    int moves = 0, turns = 0;
    for (int step = 0; step < 400; ++step) {
      const double due = s.background->SecondsToNextChange();
      ASSERT_GT(due, 0.0);
      ASSERT_LT(due, 1.0);
      const auto before = shown();
      const float direction = s.background->zoomMode * static_cast<float>(s.background->setDir);
      s.ui.world->Step(static_cast<float>(due) - 0.002f, {});
      ASSERT_EQ(shown(), before) << "nothing shows before the announced time";
      s.ui.world->Step(0.002f, {});
      const bool turned = direction != s.background->zoomMode * static_cast<float>(s.background->setDir);
      ASSERT_TRUE(turned || shown() != before) << "it moved when announced";
      moves += shown() != before;
      turns += turned;
    }
    EXPECT_GT(moves, 300);
  }
  Scene s;
  s.Show("Background_26");
  EXPECT_EQ(s.background->SecondsToNextChange(), kNoChangeDue);
}

}  // namespace
}  // namespace tw::test
