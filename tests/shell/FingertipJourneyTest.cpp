// The fingertip rule in the game as shipped: a press in the narrow gap between two settings switches, on the
// panel and on neither switch, goes to the nearer one, through the normal input path.
#include <gtest/gtest.h>

#include <string>

#include "support/AutomationPlayer.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

using nlohmann::json;

constexpr const char* kBody = "Canvas/SettingsPanel/Box/Body/";

json RectOf(const json& dump, const std::string& path) {
  for (const json& w : dump["widgets"])
    if (w["path"] == path) return w["rect"];
  return nullptr;
}

TEST(FingertipJourney, APressBetweenTwoSwitchesGoesToTheNearerOne) {
  struct Case {
    const char* what;
    double towards;  // 0 just under the music switch, 1 just over the sound switch
    const char* pressed;
    int music, sound;
  };
  for (const Case& c : {Case{"nearer the music switch", 0.25, "Music", 0, 1},
                        Case{"nearer the sound switch", 0.75, "Sound", 1, 0}}) {
    SCOPED_TRACE(c.what);
    TempDir data;
    AutomationPlayer p({TILEWISE_BINARY, "--automate", "--data-dir", data.path().string(), "--size", "540x960"});
    p.Call({{"cmd", "advance"}, {"seconds", 6}});
    p.Press("Canvas/MenuPage/Settings", 1.2);
    const json dump = p.Call({{"cmd", "dump"}});
    const json music = RectOf(dump, std::string(kBody) + "Music/Switch");
    const json sound = RectOf(dump, std::string(kBody) + "Sound/Switch");
    ASSERT_FALSE(music.is_null() || sound.is_null());
    const double musicBottom = music[1].get<double>() + music[3].get<double>();
    const double gap = sound[1].get<double>() - musicBottom;
    ASSERT_GT(gap, 1.0) << "the switches touch: no gap to press in";
    const double x = music[0].get<double>() + music[2].get<double>() / 2;
    const json answer = p.Call({{"cmd", "tap"}, {"x", x}, {"y", musicBottom + c.towards * gap}});
    EXPECT_EQ(answer["widget"], std::string(kBody) + c.pressed + "/Switch");
    p.Call({{"cmd", "advance"}, {"seconds", 0.5}});
    EXPECT_EQ(p.Call({{"cmd", "pref_get"}, {"key", "Music"}})["value"], c.music);
    EXPECT_EQ(p.Call({{"cmd", "pref_get"}, {"key", "Sound"}})["value"], c.sound);
  }
}

}  // namespace
}  // namespace tw::test
