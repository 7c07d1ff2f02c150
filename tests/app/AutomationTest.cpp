/*
 * Exercises the automation's JSON protocol against a stepped world and preferences held in memory.
 * The fixture builds preferences, host and automation anew for each test. Requests mostly go
 * through Ask, which hands one line to Handle and gets JSON back; Answer is used where the exact
 * text matters, and Run where a stream of lines is read until quit or end of input. The tests
 * check the answer and then the host's counters or the preferences, so a refused request is also
 * shown to have had no effect.
 */
#include <nlohmann/json.hpp>

#include "app/Automation.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/base/JsonWriter.h"

using nlohmann::json;

namespace {

// Steps the world at a fixed 1/60 s and records what the protocol asked for.
class FakeHost : public tw::AutomationHost {
 public:
  explicit FakeHost(tw::Services services) : world(services) {}
  void StepFrames(int n) override {
    steppedFrames += n;
    for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
  }
  // Moves in whole 1/60 s frames until the clock reaches the end, so it may overshoot by part of a
  // frame. The 1e-9 slack keeps a rounding residue from costing one more frame.
  void AdvanceSeconds(double s) override {
    advancedSeconds += s;
    double end = world.Time() + s;
    while (world.Time() + 1e-9 < end) world.Step(1.0f / 60);
  }
  tw::World& GetWorld() override { return world; }
  tw::World world;
  // Counts only the frames asked for through StepFrames; those AdvanceSeconds runs are not added.
  int steppedFrames = 0;
  // The sum of the seconds requested, not of the time the world really moved.
  double advancedSeconds = 0;
};

class AutomationTest : public ::testing::Test {
 protected:
  // Services() reads prefs, so prefs must be built before host, and host before the automation
  // that refers to it.
  AutomationTest() : prefs(tw::Preferences::InMemory()), host(Services()), automation(host) {}
  tw::Services Services() {
    tw::Services s;
    s.prefs = prefs.get();
    return s;
  }
  json Ask(const std::string& line) { return automation.Handle(line); }

  // The order of these three members is the order of construction, whatever the initializer list
  // says. Destruction runs the other way, so the automation goes before its host and the host
  // before the preferences it points to.
  std::unique_ptr<tw::Preferences> prefs;
  FakeHost host;
  tw::Automation automation;
};

TEST_F(AutomationTest, MalformedRequestsGetAnErrorAndTheSessionGoesOn) {
  const char* bad[] = {
      "not json", "{\"cmd\":", "[1,2]", "\"step\"", "{}", "{\"cmd\":5}", "{\"cmd\":\"fly\"}",
      "{\"cmd\":\"step\",\"frames\":\"3\"}", "{\"cmd\":\"step\",\"frames\":2.5}", "{\"cmd\":\"step\",\"frames\":-1}",
      "{\"cmd\":\"step\",\"frames\":99999999999}", "{\"cmd\":\"advance\"}", "{\"cmd\":\"advance\",\"seconds\":-1}",
      "{\"cmd\":\"pref_get\"}", "{\"cmd\":\"pref_get\",\"key\":1}", "{\"cmd\":\"pref_set\",\"key\":\"k\"}",
      "{\"cmd\":\"pref_set\",\"key\":\"k\",\"int\":1,\"string\":\"x\"}", "{\"cmd\":\"pref_set\",\"key\":\"k\",\"int\":3000000000}",
      "{\"cmd\":\"pref_set\",\"key\":\"k\",\"int\":1.5}", "{\"cmd\":\"pref_set\",\"key\":\"k\",\"string\":7}",
      "{\"cmd\":\"pref_set\",\"key\":\"k\",\"float\":1e300}", "{\"cmd\":\"dump\",\"path\":\"Nowhere\"}",
      "{\"cmd\":\"step\",\"frames\":1,\"id\":\"\xff\"}",  // invalid UTF-8
  };
  for (const char* line : bad) {
    json a = Ask(line);
    EXPECT_EQ(a["ok"], false) << line;
    EXPECT_TRUE(a["error"].is_string()) << line;
  }
  // Several of the bad lines are step or pref_set requests wrong in a single argument or in the
  // id, so this shows they are checked before anything runs. The int 3000000000, for one, is above
  // 2147483647 and must not be stored cut down.
  EXPECT_EQ(host.steppedFrames, 0);
  EXPECT_FALSE(prefs->HasKey("k"));
  json a = Ask(R"({"cmd":"step","frames":2,"id":17})");
  // The whole object is compared, so an extra key would fail too. Frame 2 confirms that none of
  // the refused steps moved the world.
  EXPECT_EQ(a, (json{{"ok", true}, {"frame", 2}, {"time", host.world.Time()}, {"id", 17}}));
}

TEST_F(AutomationTest, StepAndAdvanceAreForwardedToTheHost) {
  json a = Ask(R"({"cmd":"step","frames":3})");
  EXPECT_EQ(host.steppedFrames, 3);
  EXPECT_EQ(a["frame"], 3);
  EXPECT_EQ(Ask(R"({"cmd":"step"})")["frame"], 4);  // one frame by default
  a = Ask(R"({"cmd":"advance","seconds":0.5,"id":"t"})");
  EXPECT_DOUBLE_EQ(host.advancedSeconds, 0.5);
  EXPECT_EQ(a["id"], "t");
  // Four single frames came before the half second. One frame of tolerance is needed because the
  // host advances in whole frames.
  EXPECT_NEAR(a["time"].get<double>(), 4.0 / 60 + 0.5, 1.0 / 60);
}

TEST_F(AutomationTest, PreferencesAreReadAndWrittenWithTheirTypes) {
  // A key that is not there is a normal answer, with present false and neither type nor value.
  EXPECT_EQ(Ask(R"({"cmd":"pref_get","key":"Coins"})"), (json{{"ok", true}, {"key", "Coins"}, {"present", false}}));
  EXPECT_EQ(Ask(R"({"cmd":"pref_set","key":"Coins","int":150})")["ok"], true);
  EXPECT_EQ(prefs->GetInt("Coins"), 150);
  json a = Ask(R"({"cmd":"pref_get","key":"Coins"})");
  EXPECT_EQ(a["type"], "int");
  EXPECT_EQ(a["value"], 150);

  Ask(R"({"cmd":"pref_set","key":"Coins","string":"many"})");  // another type replaces it
  EXPECT_EQ(Ask(R"({"cmd":"pref_get","key":"Coins"})")["value"], "many");
  // This is 2^53 + 1, the first whole number a double cannot hold; passing through one would turn
  // the final 3 into a 2.
  Ask(R"({"cmd":"pref_set","key":"Stamp","int64":9007199254740993})");
  EXPECT_EQ(prefs->GetInt64("Stamp"), 9007199254740993LL);
  Ask(R"({"cmd":"pref_set","key":"Volume","float":0.25})");
  EXPECT_EQ(Ask(R"({"cmd":"pref_get","key":"Volume"})")["type"], "float");
  EXPECT_FLOAT_EQ(prefs->GetFloat("Volume"), 0.25f);

  json all = Ask(R"({"cmd":"pref_list"})")["prefs"];
  // Coins was written twice under different types but counts once, next to Stamp and Volume.
  EXPECT_EQ(all.size(), 3u);
  EXPECT_EQ(all["Stamp"]["type"], "int64");
}

class Panel : public tw::SceneObject {
 public:
  using SceneObject::SceneObject;
};

TEST_F(AutomationTest, DumpHasTheFrameTheTreeAndEverySection) {
  auto& menu = host.world.Root().AddChild<Panel>("MenuPage");
  menu.AddChild("PlayButton");
  auto& settings = host.world.Root().AddChild("SettingsPanel");
  settings.AddChild("MusicToggle");
  settings.SetActive(false);
  automation.RegisterDumpSection("wallet", [] { return json{{"coins", 40}}; });
  automation.RegisterDumpSection("broken", []() -> json { throw std::runtime_error("no board"); });
  automation.RegisterDumpWriter("written", [](tw::JsonWriter& out) { out.BeginObject().Key("n").Int(3).EndObject(); });
  // A writer that fails half-way leaves only its error, and the answer line stays whole.
  automation.RegisterDumpWriter("halfway", [](tw::JsonWriter& out) {
    out.BeginObject().Key("tiles").BeginArray().Int(1);
    throw std::runtime_error("lost the board");
  });
  // The answer already uses "tree" and "ok" as keys of its own, so a section may not take either
  // name.
  EXPECT_THROW(automation.RegisterDumpSection("tree", [] { return json(); }), std::invalid_argument);
  EXPECT_THROW(automation.RegisterDumpWriter("ok", [](tw::JsonWriter&) {}), std::invalid_argument);
  Ask(R"({"cmd":"step","frames":2})");

  json d = Ask(R"({"cmd":"dump","id":[1,"x"]})");
  EXPECT_EQ(d["ok"], true);
  EXPECT_EQ(d["id"], (json{1, "x"}));
  EXPECT_EQ(d["frame"], 2);
  EXPECT_EQ(d["wallet"]["coins"], 40);
  EXPECT_EQ(d["written"]["n"], 3);
  EXPECT_EQ(d["broken"]["error"], "no board");  // one failing section does not hide the rest
  EXPECT_EQ(d["halfway"], (json{{"error", "lost the board"}}));
  // The line is the document's own compact form: keys in order, as every other answer.
  const std::string line = automation.Answer(R"({"cmd":"dump","id":7})");
  // Parsing sorts object keys and drops repeated ones, so the round trip gives the same text only
  // if the line was written sorted, compact and without duplicates.
  EXPECT_EQ(line, tw::Automation::Serialize(json::parse(line)));
  const json& children = d["tree"]["children"];
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0]["name"], "MenuPage");
  EXPECT_EQ(children[0]["children"][0], (json{{"name", "PlayButton"}, {"on", true}, {"active", true}}));
  EXPECT_EQ(children[1]["on"], false);
  // "on" is the object's own switch, while "active" also depends on its parents: the toggle stays
  // on but is inactive because its panel is off.
  EXPECT_EQ(children[1]["children"][0], (json{{"name", "MusicToggle"}, {"on", true}, {"active", false}}));

  json sub = Ask(R"({"cmd":"dump","path":"SettingsPanel"})")["tree"];
  EXPECT_EQ(sub["name"], "SettingsPanel");
  EXPECT_EQ(sub["children"][0]["active"], false);
}

TEST_F(AutomationTest, RegisteredCommandsAndTheLineLoop) {
  automation.Register("tap", [](const json& req) {
    int x = tw::Automation::IntArg(req, "x");
    return json{{"tapped", x}};
  });
  // Five lines are read up to and including quit, and the blank one gets no answer, which leaves
  // four. The first also shows that a carriage return before the newline is tolerated.
  std::istringstream in(
      "{\"cmd\":\"tap\",\"x\":4}\r\n"
      "\n"
      "garbage\n"
      "{\"cmd\":\"dump\"}\n"
      "{\"cmd\":\"quit\",\"id\":1}\n"
      "{\"cmd\":\"step\"}\n");  // after quit: not read
  std::ostringstream out;
  EXPECT_EQ(automation.Run(in, out), 0);
  EXPECT_TRUE(automation.QuitRequested());
  std::istringstream lines(out.str());
  std::vector<json> answers;
  for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(answers[0], (json{{"ok", true}, {"tapped", 4}}));
  EXPECT_EQ(answers[1]["ok"], false);
  EXPECT_TRUE(answers[2]["tree"].is_object());
  EXPECT_EQ(answers[3], (json{{"ok", true}, {"id", 1}}));
  EXPECT_EQ(host.steppedFrames, 0);

  // End of input ends the session too.
  std::istringstream empty;
  EXPECT_EQ(tw::Automation(host).Run(empty, out), 0);
}

// Nested(3) gives "[[[]]]", an array three levels deep.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST_F(AutomationTest, HostileLinesGetShortErrorsAndNothingRuns) {
  struct Case {
    const char* what;
    std::string line;
    const char* error;  // part of the error text
  };
  // The request object is itself one level, so an id of 64 brackets makes 65. 4294967297 is 2^32 +
  // 1, which would become 1 in 32 bits, and 1e39 lies above the largest float, about 3.4e38. At 60
  // frames a second, 36000 frames and 600 seconds are the same amount of work.
  const Case cases[] = {
      {"id nested 100000 deep", R"({"cmd":"step","id":)" + Nested(100000) + "}", "nested deeper than 64 levels"},
      {"nesting inside a string does not count, outside it does",
       R"({"cmd":"step","frames":0,"x":"[[[[","id":)" + Nested(64) + "}", "nested deeper than 64"},
      {"unterminated huge string", R"({"cmd":"step","id":")" + std::string(900'000, 'a'), "not JSON"},
      {"huge unknown command", R"({"cmd":")" + std::string(500'000, 'q') + R"("})", "unknown command"},
      {"number beyond a double", R"({"cmd":"step","frames":1e400})", "number too large"},
      {"frames beyond one request's work", R"({"cmd":"step","frames":36001})", "0 to 36000"},
      {"seconds beyond one request's work", R"({"cmd":"advance","seconds":600.5})", "0 to 600"},
      {"an int that would wrap to 1", R"({"cmd":"step","frames":4294967297})", "out of range"},
      {"a float beyond float range", R"({"cmd":"pref_set","key":"k","float":1e39})", "out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const json a = Ask(c.line);
    EXPECT_EQ(a["ok"], false);
    // A missing error text becomes an empty string, so the search below fails the test instead of
    // throwing.
    const std::string error = a.value("error", "");
    EXPECT_NE(error.find(c.error), std::string::npos) << error.substr(0, 200);
    // The answer must not echo its input at length, such as the unknown command of 500,000
    // letters.
    EXPECT_LE(tw::Automation::Serialize(a).size(), 400u);
  }
  EXPECT_EQ(host.steppedFrames, 0);
  EXPECT_FALSE(prefs->HasKey("k"));

  // Within the bounds everything works: an id 63 levels deep (64 with the request) comes back whole.
  const json deepId = json::parse(Nested(63));
  const json a = Ask(R"({"cmd":"step","frames":36000,"id":)" + Nested(63) + "}");
  EXPECT_EQ(a["ok"], true) << a;
  EXPECT_EQ(a["id"], deepId);
  EXPECT_EQ(Ask(R"({"cmd":"advance","seconds":600})")["ok"], true);
}

TEST_F(AutomationTest, OverlongLinesAreAnsweredAndSkipped) {
  const size_t limit = tw::Automation::kMaxLineBytes;
  // In the last request 20 bytes stand before the id's letters and 2 after them, so limit - 22
  // letters fill the line exactly; its line ending is not counted.
  std::istringstream in(R"({"cmd":"step","id":")" + std::string(limit, 'x') + "\"}\n" +  // one byte too long
                        std::string(3 * limit, '[') + "\r\n" +
                        R"({"cmd":"step","frames":2,"id":1})" + "\r\n" +
                        "{\"cmd\":\"step\",\"id\":\"" + std::string(limit - 22, 'y') + "\"}\r\n");  // exactly at it
  std::ostringstream out;
  EXPECT_EQ(automation.Run(in, out), 0);
  std::istringstream lines(out.str());
  std::vector<json> answers;
  for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
  ASSERT_EQ(answers.size(), 4u);
  // The second line is three times the limit yet gets one answer, so the rest of it is skipped
  // rather than read as further requests.
  for (int i : {0, 1}) {
    EXPECT_EQ(answers[i]["ok"], false);
    EXPECT_NE(answers[i]["error"].get<std::string>().find("longer than 1048576 bytes"), std::string::npos);
  }
  // The time is copied from the answer itself and so is not tested here. Frame 2 shows that the
  // overlong step before it did not run.
  EXPECT_EQ(answers[2], (json{{"ok", true}, {"frame", 2}, {"time", answers[2]["time"]}, {"id", 1}}));
  EXPECT_EQ(answers[3]["ok"], true);
  EXPECT_EQ(answers[3]["id"].get<std::string>().size(), limit - 22);
}

TEST(AutomationSerialize, AnswersStayOneValidLine) {
  // The byte 0xff is not valid UTF-8, which the JSON library's default dump refuses with an
  // exception. The newline must come out escaped, or one answer would span two lines.
  std::string s = tw::Automation::Serialize(json{{"text", std::string("a\nb\xff")}});
  EXPECT_EQ(s.find('\n'), std::string::npos);
  EXPECT_NO_THROW(json::parse(s));
}

}  // namespace
