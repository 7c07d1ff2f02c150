// The four switches: how they start from the preferences ("Launch" marks the first run), what a tap on one
// stores and shows, and what it asks of the music and of the game page.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SettingsWorld.h"

namespace tw::test {
namespace {

struct SwitchRow {
  const char* key;
  bool PlayerSettings::*flag;
  SettingsToggle* SettingsController::*toggle;
};
const SwitchRow kRows[] = {{"Music", &PlayerSettings::letMusic, &SettingsController::musicToggle},
                           {"Sound", &PlayerSettings::letSound, &SettingsController::soundToggle},
                           {"Zoom", &PlayerSettings::letAutoZoom, &SettingsController::zoomInToggle},
                           {"freeTiles", &PlayerSettings::lethighLightFreeTiles, &SettingsController::freeTiles}};

TEST(SettingsSwitches, TheStoredValuesApplyOnlyOnceTheSwitchesWereInitialisedBefore) {
  struct Case {
    const char* what;
    std::optional<int> launch;
    std::map<std::string, int> stored;
    std::vector<int> values;  // music, sound, zoom, free tiles, as stored after the start
    std::vector<bool> shownOn;
  };
  const Case cases[] = {
      {"first run", std::nullopt, {}, {1, 1, 1, 1}, {true, true, true, true}},
      {"first run over stored zeros", 0, {{"Music", 0}, {"Sound", 0}, {"Zoom", 0}, {"freeTiles", 0}},
       {1, 1, 1, 1}, {true, true, true, true}},
      // A missing key counts as off; a value other than 0 and 1 is on, but the switch only shows 1 as on.
      {"later run", 1, {{"Music", 0}, {"Sound", 1}, {"freeTiles", 2}}, {0, 1, 0, 2}, {false, true, false, false}},
      {"later run, everything on", 7, {{"Music", 1}, {"Sound", 1}, {"Zoom", 1}, {"freeTiles", 1}},
       {1, 1, 1, 1}, {true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsWorld w;
    if (c.launch) w.prefs->SetInt("Launch", *c.launch);
    for (const auto& [key, value] : c.stored) w.prefs->SetInt(key, value);
    {
      // Whatever is built before the start reads the flags already.
      const SettingsController unstarted(w.ui->world->GetServices());
      for (size_t i = 0; i < 4; ++i) EXPECT_EQ(unstarted.*kRows[i].flag, c.values[i] != 0) << kRows[i].key;
    }
    SettingsController& s = w.Build();
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(kRows[i].key);
      EXPECT_EQ(w.prefs->GetInt(kRows[i].key, -1), c.values[i]);
      EXPECT_EQ(s.*kRows[i].flag, c.values[i] != 0);
      EXPECT_EQ((s.*kRows[i].toggle)->button->IsOn(), c.shownOn[i]);
      EXPECT_EQ((s.*kRows[i].toggle)->callback, &s);
    }
    EXPECT_EQ(w.prefs->GetInt("Launch", 0), 1);
    EXPECT_EQ(w.delegate.calls.back(), c.values[3] ? "highlight:on" : "highlight:off");
    const std::vector<std::string> sounds = w.Sounds();
    EXPECT_EQ(sounds.back(), "music:menu_background");
  }
}

TEST(SettingsSwitches, ATapStoresTheNegationOfTheStoredValueAndTheSwitchShowsIt) {
  for (const SwitchRow& row : kRows) {
    SCOPED_TRACE(row.key);
    SettingsWorld w;
    w.prefs->SetInt("Launch", 1);
    w.prefs->SetInt(row.key, 2);
    SettingsController& s = w.Build();
    w.Open();
    SettingsToggle& toggle = *(s.*row.toggle);
    ASSERT_FALSE(toggle.button->IsOn()) << "2 is on, but only 1 shows on";
    w.delegate.Take();
    w.Sounds();

    // The widget believes it shows on (it does whenever it is shown): the stored value still decides.
    w.Press(*toggle.button);
    EXPECT_EQ(w.prefs->GetInt(row.key, -1), 0);
    EXPECT_FALSE(s.*row.flag);
    EXPECT_FALSE(toggle.button->IsOn());
    EXPECT_FALSE(toggle.isToggle);
    const std::vector<std::string> sounds = w.Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "button"), 1) << "one click, not one from the switch too";
    EXPECT_EQ(w.delegate.Take(), std::vector<std::string>{std::string("highlight:") + (s.lethighLightFreeTiles ? "on" : "off")})
        << "every switch re-sends the highlighting";

    w.Press(*toggle.button);
    EXPECT_EQ(w.prefs->GetInt(row.key, -1), 1);
    EXPECT_TRUE(s.*row.flag);
    EXPECT_TRUE(toggle.button->IsOn());
  }
}

TEST(SettingsSwitches, AnUnknownSwitchNameChangesNoSetting) {
  SettingsWorld w;
  SettingsController& s = w.Build();
  w.Sounds();
  s.OnClickAction(false, "Vibration");
  for (const SwitchRow& row : kRows) EXPECT_EQ(w.prefs->GetInt(row.key, -1), 1) << row.key;
  EXPECT_EQ(w.Sounds(), std::vector<std::string>{"button"}) << "the music is on and marked playing: no request";
}

TEST(SettingsSwitches, MusicOffStopsThePageMusicAndTheOneShotsAndOnRestartsItWhenNoneIsPlaying) {
  SettingsWorld w;
  SettingsController& s = w.Build();
  w.gamePageShown = true;
  w.audio->PlayEffectMusic("game_background", 1, 1, true);
  w.Sounds();

  s.OnClickAction(false, "Music");
  EXPECT_EQ(s.currentBGAudio, "game_background");
  EXPECT_EQ(w.Sounds(), (std::vector<std::string>{"button", "stop:", "stop:game_background"}));
  EXPECT_FALSE(w.audio->isplayingMusic);

  s.OnClickAction(false, "Music");
  EXPECT_EQ(w.Sounds(), (std::vector<std::string>{"button", "music:game_background"}));

  // The sound switch looks at the music too: on and marked playing, so nothing more is asked.
  s.OnClickAction(false, "Sound");
  EXPECT_EQ(w.Sounds(), std::vector<std::string>{"button"});
  // Marked not playing (a one-shot stop clears the mark): the sound switch starts the music again.
  w.audio->StopCurrentOneShotEffect();
  w.Sounds();
  w.gamePageShown = false;
  s.OnClickAction(false, "Sound");
  EXPECT_EQ(s.currentBGAudio, "menu_background");
  EXPECT_EQ(w.Sounds(), (std::vector<std::string>{"button", "music:menu_background"}));
}

}  // namespace
}  // namespace tw::test
