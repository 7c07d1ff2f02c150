#pragma once
// The unlock panel of a locked category. Once its box has grown in, it asks the category page to buy the
// category (UnBlockDelegate); closing it before then never charges. It offers the price, or, when the coins
// fell short, the store.
#include <functional>
#include <string>

#include "platform/ui/Panel.h"

namespace tw {

class Button;
class CategoriesCoinsUnlock;
class Images;
class Label;
struct PageTexts;

class UnBlockDelegate {
 public:
  virtual ~UnBlockDelegate() = default;
  virtual void UnblockAction() = 0;
};

class UnblockPanel : public Panel {
 public:
  UnblockPanel(const CategoriesCoinsUnlock& prices, const PageTexts& texts, Images* images,
               std::string name = "UnblockPanel");

  Widget* panel = nullptr;  // the box (the base's panelObject)
  UnBlockDelegate* callback = nullptr;
  Label* CheckCoinstext = nullptr;
  bool isUnblock = false;
  Label* buttonText = nullptr;
  Label* title = nullptr;
  Button* mainButton = nullptr;
  Button* closeButton = nullptr;

  // The store panel, for the main button when the coins were short.
  std::function<void()> openStore;

  // Prepares the offer for the category; the purchase waits for the box to grow in.
  void SetUnblockPanelAction(const std::string& category, UnBlockDelegate* callbackIn);
  // The short-of-coins texts.
  void ChangeTextCoins();
  void UnblockButtonAction();
  void CloseAction();

 protected:
  void GrownIn() override;

 private:
  ImageId unlockFace_ = 0, coinsFace_ = 0;  // the main button's face: unlocking, or getting coins
  const CategoriesCoinsUnlock& prices_;
  const PageTexts& texts_;
};

}  // namespace tw
