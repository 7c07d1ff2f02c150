// The tile style, the background and the face set: what the start applies from the preferences (unknown
// names fall back to the defaults), what a choice stores and shows, which button pulses, and the pages the
// links open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsWorld.h"
#include "platform/ui/Button.h"
#include "shell/ShareDialog.h"
#include "shell/WebAddresses.h"

namespace tw::test {
namespace {

// PulsingBackground gives an index into bgs, or a negative number when no button pulses. The sign
// is tested before the cast, since -1 as a size_t would index far past the end; an empty string
// then stands for "none".
std::string PulsingBackgroundName(const SettingsController& s) {
  const int i = s.PulsingBackground();
  return i < 0 ? "" : s.bgs[static_cast<size_t>(i)]->Name();
}
// Here the index goes into the fixed name table rather than to a widget, so the result is right
// only while kSpriteSets and the sprites buttons keep the same order.
std::string PulsingSpriteName(const SettingsController& s) {
  const int i = s.PulsingSprite();
  return i < 0 ? "" : SettingsController::kSpriteSets[i];
}

TEST(SettingsChoices, TheStartAppliesTheStoredChoicesAndFallsBackForUnknownNames) {
  struct Case {
    const char* what;
    const char *tile, *bg, *sprite;           // stored before the start (nullptr: absent)
    const char *shownBg, *storedBg, *sprite2;  // the picture shown, "BG" and "Sprite" after the start
    // 0 is the yellow style and 1 the white: "ivory" expects 1, while an absent value expects 0.
    int tilePulse;
  };
  const Case cases[] = {
      {"nothing stored", nullptr, nullptr, nullptr, "Background_20", "Background_20", "mahjong", 0},
      {"known choices", "white", "Background_24", "viking", "Background_24", "Background_24", "viking", 1},
      {"any other tile value is white", "ivory", "Background_28", "christmas", "Background_28", "Background_28",
       "christmas", 1},
      {"edited or removed names", "yellow", "Background_99", "dragons", "Background_20", "Background_20",
       "mahjong", 0},
      {"a path in the background", "yellow", "../Tiles/white", "../mahjong", "Background_20", "Background_20",
       "mahjong", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh world for each row, so that no preference stored by one case reaches the next.
    SettingsWorld w;
    // Preferences go in before Build, which is the start that reads them. A nullptr column leaves
    // its key absent, which is not the same as storing an empty name.
    if (c.tile) w.prefs->SetString("tile", c.tile);
    if (c.bg) w.prefs->SetString("BG", c.bg);
    if (c.sprite) w.prefs->SetString("Sprite", c.sprite);
    SettingsController& s = w.Build();
    EXPECT_EQ(w.PictureOf(*w.gameBG), c.shownBg);
    EXPECT_EQ(w.PictureOf(*w.loadingBG), c.shownBg);
    EXPECT_EQ(w.Pref("BG"), c.storedBg);
    EXPECT_EQ(w.Pref("Sprite"), c.sprite2);
    EXPECT_EQ(s.PulsingTileStyle(), c.tilePulse);
    EXPECT_EQ(PulsingBackgroundName(s), c.storedBg);
    EXPECT_EQ(PulsingSpriteName(s), c.sprite2);
    // Comparing the whole list fixes the order too, and shows that the start sends each request
    // just once, even when a stored name was replaced.
    EXPECT_EQ(w.delegate.Take(), (std::vector<std::string>{"color", "sprite", "highlight:on"}));
  }
}

// The swatches of a group whose chosen mark (ring and tick) shows.
std::vector<std::string> Marked(const std::vector<Image*>& group) {
  std::vector<std::string> out;
  // A swatch without a mark widget is passed over like one whose mark is hidden, so a lost mark
  // shows up as a name missing from the list. Names come out in the group's order.
  for (const Image* swatch : group)
    if (const Widget* mark = swatch->FindAs<Widget>(SettingsController::kChosenMark); mark && mark->ActiveSelf())
      out.push_back(swatch->Name());
  return out;
}

TEST(SettingsChoices, OnlyTheCurrentChoiceOfEachGroupPulsesAndBearsTheChosenMark) {
  SettingsWorld w;
  SettingsController& s = w.Build();
  w.Open();
  EXPECT_EQ(Marked({s.yellowTile, s.whiteTile}), std::vector<std::string>{"yellow"});
  EXPECT_EQ(Marked(s.bgs), std::vector<std::string>{"Background_20"});
  EXPECT_EQ(Marked(s.sprites), std::vector<std::string>{"mahjong"});
  w.Press(*s.whiteTile);
  w.Press(*w.panel->FindAs<Button>("Box/Body/Background_21"));
  w.Press(*w.panel->FindAs<Button>("Box/Body/animals"));
  EXPECT_EQ(s.PulsingTileStyle(), 1);
  EXPECT_EQ(PulsingBackgroundName(s), "Background_21");
  EXPECT_EQ(PulsingSpriteName(s), "animals");
  EXPECT_EQ(Marked({s.yellowTile, s.whiteTile}), std::vector<std::string>{"white"});
  EXPECT_EQ(Marked(s.bgs), std::vector<std::string>{"Background_21"});
  EXPECT_EQ(Marked(s.sprites), std::vector<std::string>{"animals"});

  // A pulse grows its button to 1.2 in 0.4 s and back in as long, without end; the others stay at 1.
  float largest = 1, smallestAfterPeak = 2;
  // At 60 steps a second, 0.4 s is 24 frames: the pulse peaks at frames 24 and 72 and is back at 1
  // at 48 and 96, two full rounds.
  for (int frame = 1; frame <= 96; ++frame) {
    w.ui->Step();
    // Index 3 is the "animals" button pressed above; if the face sets are reordered, this index
    // and the one skipped below must follow.
    const float scale = s.sprites[3]->localScale.x;
    largest = std::max(largest, scale);
    // Frame 30 lies past the first peak at 24, so the minimum records the way back down and not
    // the resting size at the start. It begins at 2, above the peak of 1.2, so the first sample
    // replaces it.
    if (frame > 30) smallestAfterPeak = std::min(smallestAfterPeak, scale);
    for (size_t i = 0; i < s.sprites.size(); ++i) {
      if (i == 3) continue;
      ASSERT_EQ(s.sprites[i]->localScale.x, 1.0f) << SettingsController::kSpriteSets[i];
    }
    for (const Image* bg : s.bgs) {
      if (bg->Name() == "Background_21") continue;
      ASSERT_EQ(bg->localScale.x, 1.0f) << bg->Name();
    }
    ASSERT_EQ(s.yellowTile->localScale.x, 1.0f);
  }
  EXPECT_NEAR(largest, 1.2f, 0.01f);
  EXPECT_NEAR(smallestAfterPeak, 1.0f, 0.02f);
  // One reading after the last step, so it holds only if the white tile's own pulse is not at its
  // low point just then.
  EXPECT_GT(s.whiteTile->localScale.x, 1.0f);
}

TEST(SettingsChoices, TheTileStyleIsPreviewedOnTheFaceSetButtons) {
  SettingsWorld w;
  SettingsController& s = w.Build();
  for (const Image* set : s.sprites) EXPECT_EQ(set->image, w.faces.yellowTileSprite);
  // Drops what the start has already sent, so the lists below hold only what TileSelect causes.
  w.delegate.Take();
  w.Sounds();
  s.TileSelect(SettingsController::kWhiteTile);
  EXPECT_EQ(w.Pref("tile"), "white");
  for (const Image* set : s.sprites) EXPECT_EQ(set->image, w.faces.whiteTileSprite);
  // A new style sends "color" alone; the face set is not sent again.
  EXPECT_EQ(w.delegate.Take(), std::vector<std::string>{"color"});
  EXPECT_EQ(w.Sounds(), std::vector<std::string>{"button"});
}

TEST(SettingsChoices, AFaceSetThatIsNotOursIsNeitherStoredNorPulsed) {
  SettingsWorld w;
  SettingsController& s = w.Build();
  // "fruits" is a valid set other than the default, so finding it still stored below rules out
  // both storing "dragons" and falling back to "mahjong".
  s.SpriteSelect("fruits");
  w.delegate.Take();
  s.SpriteSelect("dragons");
  EXPECT_EQ(w.Pref("Sprite"), "fruits");
  EXPECT_EQ(s.PulsingSprite(), -1);
  // The request still goes out for the unknown name; only the preference and the pulse leave it
  // aside.
  EXPECT_EQ(w.delegate.Take(), std::vector<std::string>{"sprite"});
}

TEST(SettingsChoices, ABackgroundIsStoredOnlyWhenAButtonOffersIt) {
  SettingsWorld w;
  SettingsController& s = w.Build();
  // This panel offers no button for Background_26: its picture is shown, the stored choice stays.
  std::erase_if(s.bgs, [](const Image* b) { return b->Name() == "Background_26"; });
  // Stored first as a value other than the default Background_20, so that a reset to the default
  // could not pass for "unchanged".
  s.BGSelect("Background_24");
  s.BGSelect("Background_26");
  EXPECT_EQ(w.Pref("BG"), "Background_24");
  EXPECT_EQ(w.PictureOf(*w.gameBG), "Background_26");
  EXPECT_EQ(w.PictureOf(*w.loadingBG), "Background_26");
  // The pulse does not stay on the stored Background_24 while another picture is shown.
  EXPECT_EQ(s.PulsingBackground(), -1);
  EXPECT_EQ(w.background->animationType, 0);

  // No picture of that name: the default one rather than a bare surface.
  s.BGSelect("Background_404");
  // Unlike the start, which writes the default over an unknown name, a failed choice shows the
  // default and keeps the stored name.
  EXPECT_EQ(w.Pref("BG"), "Background_24");
  EXPECT_EQ(w.PictureOf(*w.gameBG), "Background_20");
  // The animation follows the picture really shown: 2 is the zoom of Background_20, not the 0 an
  // unknown name would give.
  EXPECT_EQ(w.background->animationType, 2);
}

TEST(SettingsChoices, TheLinksOpenTheirPagesAndShareSendsTheStorePage) {
  SettingsWorld w;
  SettingsController& s = w.Build();
  w.Open();
  RecordingShareSheet sheet;
  // The dialog holds a plain static pointer to this local sheet, so it is set back to nullptr
  // after use, or it would dangle once the test returns.
  ShareDialog::sheet = &sheet;
  w.Sounds();
  const WebAddresses addresses;
  for (Button* link : {w.panel->privacyButton, w.panel->termsButton, w.panel->contactButton, w.panel->shareButton})
    w.Press(*link);
  ShareDialog::sheet = nullptr;
  // Three addresses for four presses: the share button goes to the sheet and opens no page.
  EXPECT_EQ(w.urls.opened, (std::vector<std::string>{addresses.privacyPolicy, addresses.termsOfUse, addresses.contact}));
  EXPECT_EQ(w.Sounds(), (std::vector<std::string>{"button", "button", "button", "button"}));
  // ASSERT rather than EXPECT, because the lines below index the first entry.
  ASSERT_EQ(sheet.shared.size(), 1u);
  EXPECT_EQ(sheet.shared[0].text, w.texts.shareMessageText + " " + addresses.store);
  EXPECT_TRUE(sheet.shared[0].chooser);
  EXPECT_EQ(sheet.shared[0].title, "Share Tilewise");
  EXPECT_TRUE(s.isSettings) << "the links leave the panel open";

  // The store page can be set in the preferences; the share takes it from there too.
  w.prefs->SetString("StoreUrl", "https://example.net/tilewise");
  ShareDialog::sheet = &sheet;
  // The address was stored after Build, so this passes only if the share looks it up at the time
  // of the call.
  s.ShareButtonAction();
  ShareDialog::sheet = nullptr;
  EXPECT_EQ(sheet.shared.back().text, w.texts.shareMessageText + " https://example.net/tilewise");
}

}  // namespace
}  // namespace tw::test
