// The language panel as the player meets it: the eight languages by their own names with the applied one
// marked, a tap that switches every text at once, and the music and level timer it holds while open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/FrontendFixture.h"
#include "language/LanguageManager.h"
#include "language/LanguagePanel.h"
#include "platform/ImageStore.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "look/PageTexts.h"

namespace tw::test {
namespace {

struct PanelWorld : UiWorld {
  Resources assets{TILEWISE_ASSETS_DIR};
  ImageStore images{assets};
  std::unique_ptr<Preferences> prefs = Preferences::InMemory();
  PageTexts texts;
  LanguageManager* manager = nullptr;
  LanguagePanel* panel = nullptr;
  bool onGamePage = false;
  std::vector<std::string> calls;  // what the panel asked of the layers above, in order
  int hintApplied = 0;
  std::string hintLabel;

  // Records what the panel asks of the layers above, in order.
  struct RecordingLinks final : LanguagePanelLinks {
    PanelWorld& w;
    explicit RecordingLinks(PanelWorld& world) : w(world) {}
    bool GamePageShown() const override { return w.onGamePage; }
    void StopOneShots() override { w.calls.push_back("stop effect"); }
    void StopSound(const std::string& m) override { w.calls.push_back("stop " + m); }
    void PlayMusic(const std::string& m) override { w.calls.push_back("play " + m); }
    void HoldTimer() override { w.calls.push_back("pause timer"); }
    void ReleaseTimer() override { w.calls.push_back("resume timer"); }
  } links{*this};

  explicit PanelWorld(bool gamePage = false) : onGamePage(gamePage) {
    canvas->SetImages(&images);
    manager = &world->Root().AddChild<LanguageManager>(texts, *prefs, assets, [] { return "English"; });
    panel = &canvas->AddChild<LanguagePanel>(*manager, &images, links);
    // A page of the game: its hint label follows the store.
    manager->AddApplier([this] {
      ++hintApplied;
      hintLabel = texts.hintText;
    });
    manager->RegisterAndLoad();
  }
  ~PanelWorld() { world.reset(); }  // the panel and the manager hold the store and the images

  Button& ButtonOf(const std::string& language) const {
    for (Image* image : panel->buttonImages)
      if (image->Name() == language) return *static_cast<Button*>(image);
    throw std::runtime_error("no button " + language);
  }
  void TapOn(const Widget& w) {
    const Rect r = w.ScreenRect();
    Tap(r.x + r.w / 2, r.y + r.h / 2);
  }
  void Open() {
    panel->OpenPanelAction("");
    Steps(70);  // a little over the second it takes to grow in
  }
  // The languages whose button shows the applied background.
  std::vector<std::string> Marked() const {
    std::vector<std::string> out;
    for (Image* image : panel->buttonImages)
      if (image->image == panel->selectButtonImage) out.push_back(image->Name());
    return out;
  }
};

TEST(LanguagePanel, ShowsEveryLanguageByItsOwnNameWithTheAppliedOneMarked) {
  PanelWorld w;
  w.Open();
  ASSERT_EQ(w.panel->buttonImages.size(), 8u);
  EXPECT_NE(w.panel->selectButtonImage, 0);
  EXPECT_NE(w.panel->diSelectButtonImage, w.panel->selectButtonImage);
  EXPECT_EQ(w.panel->langPanelTitle->text, "Language");
  std::vector<std::string> captions;
  for (Image* image : w.panel->buttonImages) captions.push_back(static_cast<Button*>(image)->Text());
  EXPECT_EQ(captions, (std::vector<std::string>{"Deutsch", "English", "Español", "Français", "Italiano",
                                                "Nederlands", "Polski", "Português"}));
  EXPECT_EQ(w.Marked(), std::vector<std::string>{"English"});
  EXPECT_EQ(w.ButtonOf("German").image, w.panel->diSelectButtonImage);
}

TEST(LanguagePanel, TappingGermanAppliesItAtOnceAndTheCloseButtonCloses) {
  PanelWorld w;
  w.Open();
  const int before = w.hintApplied;
  w.TapOn(w.ButtonOf("German"));

  EXPECT_EQ(w.prefs->GetString("Language"), "German");
  EXPECT_EQ(w.manager->currentLanguage, "German");
  EXPECT_EQ(w.texts.hintText, "Tipp");
  EXPECT_EQ(w.hintApplied, before + 1);
  EXPECT_EQ(w.hintLabel, "Tipp") << "the page re-applied its label from the store";
  EXPECT_EQ(w.panel->langPanelTitle->text, "Sprache");
  EXPECT_EQ(w.Marked(), std::vector<std::string>{"German"});
  EXPECT_EQ(w.ButtonOf("German").Text(), "Deutsch");
  EXPECT_TRUE(w.panel->IsShown()) << "choosing a language leaves the panel open";

  w.TapOn(*w.panel->closeButton);
  EXPECT_FALSE(w.panel->IsShown());
  EXPECT_FLOAT_EQ(w.panel->panel->localScale.x, 0.5f) << "the next opening grows from half size";

  // A later start finds the choice.
  PageTexts again;
  LanguageManager next(again, *w.prefs, w.assets, [] { return "Polish"; });
  next.LoadLanguage();
  EXPECT_EQ(next.currentLanguage, "German");
  EXPECT_EQ(again.hintText, "Tipp");
}

TEST(LanguagePanel, SilencesTheMenuMusicWhileOpenAndLeavesTheTimerAlone) {
  PanelWorld w;
  w.Open();
  EXPECT_EQ(w.calls, (std::vector<std::string>{"stop effect", "stop menu_background"}));
  EXPECT_EQ(w.panel->currentBGAudio, "menu_background");
  w.TapOn(w.ButtonOf("Polish"));
  EXPECT_EQ(w.calls.size(), 2u) << "choosing touches neither music nor timer";
  w.TapOn(*w.panel->closeButton);
  EXPECT_EQ(w.calls, (std::vector<std::string>{"stop effect", "stop menu_background", "play menu_background"}));
}

TEST(LanguagePanel, OnTheGamePageItHoldsTheLevelTimerUntilClosedHoweverItCloses) {
  PanelWorld w(true);
  w.Open();
  EXPECT_EQ(w.calls, (std::vector<std::string>{"stop effect", "stop game_background", "pause timer"}));
  w.calls.clear();
  w.panel->Hide();  // the back key hides the topmost panel directly
  EXPECT_EQ(w.calls, (std::vector<std::string>{"play game_background", "resume timer"}));
}

TEST(LanguagePanel, AGonePanelNoLongerApplies) {
  PanelWorld w;
  Label* title = w.panel->langPanelTitle;
  ASSERT_NE(title, nullptr);
  w.panel->Destroy();
  w.Step();
  const int before = w.hintApplied;
  w.manager->LanguageSelect("French");  // would write into the destroyed panel if it were still registered
  EXPECT_EQ(w.hintApplied, before + 1);
  EXPECT_EQ(w.texts.languageText, "Langue");
}

}  // namespace
}  // namespace tw::test
