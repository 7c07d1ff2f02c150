#pragma once
// The base of every page overlay (pause, unlock, store, settings...): a full-canvas widget that keeps taps
// off whatever lies below, holding a box that grows from a reduced scale to 1 when the panel is shown and
// snaps back to the reduced scale when it is hidden. While shown, the canvas sends taps and key focus only
// to the topmost open panel.
//
// A panel reports to its owner through a small delegate interface of its own, held in a field named
// `callback` on the derived class; the owner sets itself there. onShown / onHidden are for the page that
// hosts the panel (the game page holds its timer that way).
#include <functional>
#include <string>

#include "platform/ui/Widget.h"

namespace tw {

class Image;

class Panel : public Widget {
 public:
  // backdrop: the alpha of a black backdrop over the page (0: invisible, but still taking taps).
  explicit Panel(std::string name, float openScale = 0.5f, float backdrop = 0.55f);
  Panel* AsPanel() override { return this; }

  // The box that grows in; derived panels put their content in it.
  Widget* panelObject = nullptr;
  float openScale;           // the scale the box grows from
  float openSeconds = 1.0f;  // how long it grows
  bool modal = true;         // taps go to this panel only while it is the topmost open one
  // The panel's main action, pressed by Enter while the panel is the topmost one and no focus ring shows
  // (a desktop dialog's default button); nullptr: Enter waits for the ring.
  Widget* defaultButton = nullptr;

  std::function<void()> onShown;
  std::function<void()> onHidden;

  void Show() { SetActive(true); }
  void Hide() { SetActive(false); }
  bool IsShown() const { return ActiveInHierarchy(); }
  // True once the box has fully grown in since the panel was last shown.
  bool Opened() const { return opened_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Run when the panel is shown (before the grow-in starts) and when it is hidden.
  virtual void Shown() {}
  virtual void Hidden() {}
  // Run once the box has grown to full size. Hiding the panel first kills the grow-in, and then this
  // never runs for that opening.
  virtual void GrownIn() {}

 private:
  TweenHandle grow_;
  bool opened_ = false;
};

}  // namespace tw
