#pragma once
// The settings on their own: the controller with its panel, the two background surfaces and the animator, the
// packed face sets and pictures, a delegate that records what the game page would be told, and a URL opener
// that records the pages asked for. Preferences set before Build() are what the controller starts from.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "shell/ShellWorld.h"
#include "board/TileSpriteStore.h"
#include "platform/ImageStore.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "look/PageTexts.h"
#include "shell/Background.h"
#include "shell/SettingsController.h"
#include "shell/SettingsPanel.h"
#include "shell/SettingsToggle.h"

namespace tw::test {

// What the game page is told, in order: "color", "sprite", "highlight:on" / "highlight:off".
struct RecordedSettingsDelegate : SettingsDelegate {
  std::vector<std::string> calls;
  void ChangeColorAction() override { calls.push_back("color"); }
  void ChangeSpriteAction() override { calls.push_back("sprite"); }
  void ChangeHighLightAction(bool ishighlight) override {
    calls.push_back(ishighlight ? "highlight:on" : "highlight:off");
  }
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

struct SettingsWorld : ShellWorld {
  Resources assets{TILEWISE_ASSETS_DIR};
  ImageStore images{assets};
  TileSpriteStore faces;
  RecordingUrlOpener urls;
  RecordedSettingsDelegate delegate;
  PageTexts texts;
  bool gamePageShown = false;
  // The page shown is the test's to say; the settings reach no other page here.
  struct PageSeen final : SettingsLinks {
    const bool& gamePage;
    explicit PageSeen(const bool& shown) : gamePage(shown) {}
    bool GamePageShown() const override { return gamePage; }
    void GoToPage(const std::string&) override {}
    void OpenLanguage() override {}
    void OpenRating() override {}
  } links{gamePageShown};

  SettingsController* settings = nullptr;
  SettingsPanel* panel = nullptr;
  Image* gameBG = nullptr;
  Image* loadingBG = nullptr;
  Background* background = nullptr;

  // Creates the controller (it reads the switches at once), its panel and surfaces, and starts it.
  SettingsController& Build() {
    Services s = ui->world->GetServices();
    s.images = &images;
    s.urls = &urls;
    faces.Load(assets, images, nullptr);
    faces.OnEnable();
    settings = &ui->world->Root().AddChild<SettingsController>(s);
    settings->audio = audio;
    audio->PlayButtonClicksOn(canvas());  // as the game wires its canvas
    panel = &canvas().AddChild<SettingsPanel>(*settings, texts, &images);
    gameBG = &canvas().AddChild<Image>("GameBG");
    loadingBG = &canvas().AddChild<Image>("LoadingBG");
    background = &canvas().AddChild<Background>(gameBG, nullptr, &images, "Animator");
    settings->gameBG = gameBG;
    settings->loadingBG = loadingBG;
    settings->background = background;
    settings->tileSpriteStore = &faces;
    settings->texts = &texts;
    settings->callback = &delegate;
    settings->links = &links;
    settings->Start();
    return *settings;
  }

  // A tap on a widget's centre, through the canvas.
  void Press(const Widget& w) {
    const Rect r = w.ScreenRect();
    ui->Tap(r.x + r.w / 2, r.y + r.h / 2);
  }
  // The panel opened and grown in, as the menu's settings button leaves it.
  void Open() {
    settings->EnableSettings();
    ui->Steps(70);
  }
  std::string PictureOf(const Image& surface) const { return surface.image ? images.Name(surface.image) : ""; }
  std::string Pref(const char* key) const { return prefs->GetString(key, "<absent>"); }
};

}  // namespace tw::test
