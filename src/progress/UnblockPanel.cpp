/*
 * Builds the card of a locked category and ties its purchase to the end of the grow-in.
 * SetUnblockPanelAction has to run before the panel shows, as it supplies the price and the
 * callback that GrownIn calls. ChangeTextCoins turns the same card into an offer of the store, and
 * the main button then decides by isUnblock whether to open it.
 */
#include "progress/UnblockPanel.h"

#include "look/PageStyle.h"
#include "look/PageTexts.h"
#include "look/TextForms.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "progress/CategoriesCoinsUnlock.h"

namespace tw {

using namespace page_style;

namespace {

constexpr Vec2 kBoxSize{page_style::kNarrowCardWidth, 700};

}  // namespace

UnblockPanel::UnblockPanel(const CategoriesCoinsUnlock& prices, const PageTexts& texts, Images* images,
                           std::string name)
    : Panel(std::move(name)), prices_(prices), texts_(texts) {
  panel = panelObject;
  const ImageId art = Load(images, "UI/panel");
  Image& box = panelObject->AddChild<Image>("Body").SetNineSlice(art, Color{0.2f, 0.16f, 0.3f, 1}, 60, 40);
  box.Place({0.5f, 0.5f}, {0, 0}, kBoxSize);

  title = &PlaceLabel(box, "Title", texts.unlockTilteString, 76, {0.5f, 0}, {0, 60}, {kBoxSize.x - 220, 110});
  title->bold = true;
  PlacePicture(box, "Padlock", Load(images, "UI/lock"), {0.5f, 0}, {0, 190}, {130, 130});
  CheckCoinstext = &PlaceLabel(box, "Message", "", 50, {0.5f, 0}, {0, 340}, {kBoxSize.x - 120, 170},
                             TextAlign::Center, kMuted);
  CheckCoinstext->wrap = true;

  const ImageId green = Load(images, "UI/button_green");
  // Both faces are kept because one button serves both offers; a face of 0 means the picture is
  // absent and the button's image is not swapped.
  unlockFace_ = green;
  coinsFace_ = Load(images, "UI/button_yellow");
  mainButton = &box.AddChild<Button>("Unlock", green, green ? Color::White() : Color{0.3f, 0.65f, 0.35f, 1});
  mainButton->Place({0.5f, 1}, {0, -56}, {460, 140});
  mainButton->nineSlice = green != 0;
  mainButton->border = 40;
  mainButton->cornerRadius = green ? 0 : 40;
  buttonText = &mainButton->AddLabel("", 56);
  buttonText->bold = true;
  buttonText->size = {-40, -28};  // off the button's shaded lower edge
  buttonText->SetOffset({0, -6});
  mainButton->onClick = [this] { UnblockButtonAction(); };
  defaultButton = mainButton;

  closeButton = &AddCloseButton(box, images);
  closeButton->onClick = [this] { CloseAction(); };
}

// Undoes what ChangeTextCoins did for an earlier category: message, button text, face and ink are
// all set again.
void UnblockPanel::SetUnblockPanelAction(const std::string& category, UnBlockDelegate* callbackIn) {
  callback = callbackIn;
  const int price = prices_.GetCategoryCoins(category);
  title->text = texts_.unlockTilteString;
  // A price of 0 is still shown as a number; a negative one puts "?" in its place, in the text
  // form for a count of 0.
  CheckCoinstext->text =
      price >= 0 ? Counted(texts_, texts_.unlockString, price, "coins") : Filled(FormFor(texts_.unlockString, texts_.locale, 0), {{"coins", "?"}});
  buttonText->text = texts_.unlockButtonString;
  // Green goes on; yellow is for getting coins, as everywhere else.
  if (unlockFace_) mainButton->image = unlockFace_;
  buttonText->color = Color::White();
}

void UnblockPanel::ChangeTextCoins() {
  CheckCoinstext->text = texts_.lockString;
  buttonText->text = texts_.buyPackText;
  // The ink changes only together with the yellow face; without that picture the button keeps its
  // look and its white text.
  if (coinsFace_) {
    mainButton->image = coinsFace_;
    buttonText->color = kOnLightFace;
  }
}

void UnblockPanel::GrownIn() {
  // The callback is a plain pointer that the panel does not own, so its object has to outlive the
  // panel's use of it.
  if (callback) callback->UnblockAction();
}

void UnblockPanel::UnblockButtonAction() {
  // Pressed while the box is still growing: the player asked for the purchase, so it is tried now (the
  // grow-in's own attempt never comes, as the panel closes).
  if (!Opened()) GrownIn();
  // Read after the attempt above, whose callback may have changed isUnblock. Once the box has
  // opened, that attempt was already made and is not repeated here.
  if (!isUnblock && openStore) openStore();
  Hide();
}

// Makes no purchase attempt of its own, unlike the main button.
void UnblockPanel::CloseAction() { Hide(); }

}  // namespace tw
