// Sliders, switches, text fields, labels, panels and particles behave as the pages expect.
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "support/LogCapture.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"

namespace tw::test {
namespace {

TEST(Widgets, SliderFollowsPressAndDragWithinZeroToOne) {
  UiWorld ui;
  ScrollList& list = ui.canvas->AddChild<ScrollList>("List");  // a slider keeps its drag even in a list
  list.Place({0, 0}, {0, 0}, {1080, 1920});
  list.Content().size.y = 4000;
  Slider& slider = list.Content().AddChild<Slider>("Volume", 0.25f);
  slider.Place({0, 0}, {100, 500}, {600, 100});  // the knob's centre runs from x 150 to x 650
  std::vector<float> reported;
  slider.onValueChanged = [&](float v) { reported.push_back(v); };

  ui.Step({Down(150, 550)});
  EXPECT_FLOAT_EQ(slider.Value(), 0);
  ui.Step({Move(400, 700)});
  EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
  ui.Step({Move(2000, 700)});
  EXPECT_FLOAT_EQ(slider.Value(), 1);
  ui.Step({Up(2000, 700)});
  EXPECT_EQ(reported, (std::vector<float>{0, 0.5f, 1}));
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 0);

  slider.SetValue(-3, false);
  EXPECT_FLOAT_EQ(slider.Value(), 0);
  EXPECT_EQ(reported.size(), 3u);
}

TEST(Widgets, ToggleFlipsOnAClickInsideItAndReports) {
  UiWorld ui;
  int sounds = 0;
  ui.canvas->SetClickSound([&] { ++sounds; });
  Toggle& toggle = ui.canvas->AddChild<Toggle>("Music", true);
  toggle.Place({0, 0}, {100, 100}, {200, 100});
  std::vector<bool> reported;
  toggle.onValueChanged = [&](bool on) { reported.push_back(on); };

  ui.Tap(150, 150);
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_EQ(sounds, 1);
  ui.Step({Down(150, 150)});
  ui.Step({Up(900, 900)});  // released elsewhere: no change
  EXPECT_FALSE(toggle.IsOn());
  ui.Tap(150, 150);
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_EQ(reported, (std::vector<bool>{false, true}));
  toggle.SetIsOn(false, false);
  EXPECT_EQ(reported.size(), 2u);
  EXPECT_EQ(toggle.Text(), "off");
}

TEST(Widgets, TextInputTypesDeletesWholeLettersAndSubmits) {
  UiWorld ui;
  TextInput& field = ui.canvas->AddChild<TextInput>("Name");
  field.Place({0, 0}, {100, 100}, {800, 100});
  std::string submitted;
  field.onSubmit = [&](const std::string& t) { submitted = t; };

  ui.Step({Typed("ignored")});  // not focused yet
  EXPECT_EQ(field.text, "");
  ui.Tap(200, 150);
  ASSERT_TRUE(field.IsFocused());
  ui.Step({Typed("Zo\xC3\xAB"), Typed("\t\x01")});  // "Zoë", then control characters that are dropped
  EXPECT_EQ(field.text, "Zo\xC3\xAB");
  ui.Step({KeyDown(Key::Backspace)});
  EXPECT_EQ(field.text, "Zo");  // the two-byte letter goes at once
  field.maxLength = 4;
  ui.Step({Typed("\xC3\xA9t\xC3\xA9")});  // "été": only two letters fit
  EXPECT_EQ(field.text, "Zo\xC3\xA9t");
  ui.Step({KeyDown(Key::Enter)});
  EXPECT_EQ(submitted, "Zo\xC3\xA9t");
  EXPECT_FALSE(field.IsFocused());

  ui.Tap(200, 150);
  field.SetActive(false);  // hiding the field drops its focus for good
  field.SetActive(true);
  EXPECT_FALSE(field.IsFocused());
}

std::vector<CanvasText> TextsOf(UiWorld& ui, std::vector<CanvasQuad>* quads = nullptr) {
  DrawList list;
  ui.world->CollectDraws(list);
  if (quads) *quads = list.canvas;
  return list.texts;
}

TEST(Widgets, LabelShrinksToFitWrapsAndDrawsItsInlineIcon) {
  UiWorld ui;  // rough metrics: every letter 0.55 em wide, lines 1.2 em
  Label& label = ui.canvas->AddChild<Label>("L", "ABCDEFGHIJ", 100);  // 550 wide at 100
  label.Place({0, 0}, {0, 0}, {275, 200});
  {
    // By default it shrinks to 60 % of its size, no further, and says the text is too long once.
    LogCapture log;
    auto texts = TextsOf(ui);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FLOAT_EQ(texts[0].size, 60);
    TextsOf(ui);
    EXPECT_EQ(log.Count("Canvas/L: \"ABCDEFGHIJ\" does not fit"), 1);
  }
  label.minShrink = 0.3f;
  auto texts = TextsOf(ui);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_LE(texts[0].size, 50.01f);
  EXPECT_GE(texts[0].size, 45);

  label.size = {1000, 200};  // fits: keeps its size
  EXPECT_FLOAT_EQ(TextsOf(ui)[0].size, 100);

  label.text = "one two three four five six";
  label.fontSize = 50;
  label.size = {300, 400};
  label.wrap = true;
  texts = TextsOf(ui);
  EXPECT_GE(texts.size(), 3u);
  EXPECT_FLOAT_EQ(texts[0].size, 50);  // wrapping made it fit without shrinking
  for (size_t i = 1; i < texts.size(); ++i) EXPECT_GT(texts[i].box.y, texts[i - 1].box.y);

  label.wrap = false;
  label.size = {1000, 100};
  label.text = "5 / 75 <sprite=0>";
  label.sprites = {42};
  std::vector<CanvasQuad> quads;
  texts = TextsOf(ui, &quads);
  ASSERT_EQ(texts.size(), 1u);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(texts[0].text, "5 / 75 ");
  EXPECT_EQ(quads[0].image, 42);
  EXPECT_GE(quads[0].rect.x, texts[0].box.x + texts[0].box.w - 2);  // the icon follows the text
  EXPECT_GT(quads[0].order, texts[0].order);

  label.text = "<b>bold?</b> <sprite=x>";  // other tags are shown as they are
  EXPECT_EQ(TextsOf(ui)[0].text, "<b>bold?</b> <sprite=x>");
}

TEST(Widgets, PanelsPopInAndFadeThroughTweens) {
  UiWorld ui;
  Widget& panel = ui.canvas->AddChild<Widget>("Panel");
  panel.Place({0.5f, 0.5f}, {0, 0}, {600, 400});
  panel.PopIn(0.5f, 1);
  EXPECT_FLOAT_EQ(panel.ScreenRect().w, 300);
  ui.Steps(30);
  EXPECT_GT(panel.ScreenRect().w, 300);
  EXPECT_LT(panel.ScreenRect().w, 600);
  ui.Steps(30);
  EXPECT_FLOAT_EQ(panel.ScreenRect().w, 600);
  panel.FadeTo(0, 0.5f);
  ui.Steps(30);
  EXPECT_FLOAT_EQ(panel.alpha, 0);
  EXPECT_FALSE(ui.canvas->IsPointerOverWidget({540, 960}));  // faded out: taps pass
}

TEST(Widgets, ParticlesAreRepeatableForASeedAndDieOutAfterStop) {
  using Style = ParticleEffect::Style;
  for (Style style : {Style::Sparkle, Style::Dust, Style::Fire, Style::Fireworks}) {
    SCOPED_TRACE(static_cast<int>(style));
    auto run = [&](uint64_t seed) {
      UiWorld ui;
      ParticleEffect& fx = ui.canvas->AddChild<ParticleEffect>("Fx", style, seed);
      fx.Place({0.5f, 0.5f}, {0, 0}, {400, 400});
      fx.Play();
      ui.Steps(90);
      DrawList list;
      ui.world->CollectDraws(list);
      EXPECT_GT(fx.ParticleCount(), 0u);
      EXPECT_LE(fx.ParticleCount(), ParticleEffect::kMaxParticles);
      fx.Stop();
      ui.Steps(240);
      EXPECT_EQ(fx.ParticleCount(), 0u);
      std::vector<float> xs;
      for (const CanvasQuad& q : list.canvas) xs.push_back(q.rect.x);
      return xs;
    };
    const auto a = run(5);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, run(5));
    EXPECT_NE(a, run(6));
  }
}

}  // namespace
}  // namespace tw::test
