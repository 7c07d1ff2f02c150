/*
 * Shows a titled box with a "coming soon" line and a close button. The title comes from whichever
 * PageTexts field the caller names, so one class can stand in for different pages.
 */
#include "shell/OverlayPlaceholder.h"

#include "platform/Images.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "progress/PageTexts.h"

namespace tw {

OverlayPlaceholder::OverlayPlaceholder(std::string name, std::string PageTexts::*titleText, Services services)
    : Panel(std::move(name)), titleText_(titleText) {
  // Gives 0 without an image service; the close button then falls back to a red disc, radius 60 on
  // a size of 120.
  auto img = [&](const char* path) -> ImageId { return services.images ? services.images->Load(path) : 0; };
  const ImageId panel = img("UI/panel");
  Image& box = panelObject->AddChild<Image>("Box").SetNineSlice(panel, Color{0.2f, 0.16f, 0.3f, 1}, 60, 40);
  box.Place({0.5f, 0.5f}, {0, 0}, {820, 560});
  title = &box.AddChild<Label>("Title", "", 78);
  title->Place({0.5f, 0}, {0, 70}, {660, 110});
  title->bold = true;
  title->color = {0.27f, 0.18f, 0.1f, 1};
  message = &box.AddChild<Label>("Message", "", 54);
  message->Place({0.5f, 0}, {0, 220}, {700, 160});
  message->wrap = true;
  message->color = {0.33f, 0.25f, 0.18f, 1};
  const ImageId close = img("UI/btn_close");
  Button& b = box.AddChild<Button>("Close", close, close ? Color::White() : Color{0.7f, 0.2f, 0.2f, 1});
  b.Place({1, 0}, {20, -20}, {120, 120});
  b.cornerRadius = close ? 0 : 60;
  b.onClick = [this] { Hide(); };
  ApplyTexts(PageTexts{});
}

void OverlayPlaceholder::ApplyTexts(const PageTexts& texts) {
  // titleText_ is a pointer to a member, so it picks the same field out of whatever store is
  // passed, and a new language needs only another call.
  title->text = texts.*titleText_;
  message->text = texts.comingSoonText;
}

}  // namespace tw
