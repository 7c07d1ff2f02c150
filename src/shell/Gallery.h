#pragma once
// The widget gallery page (`tilewise --gallery`): one of every widget kind, for looking at the drawing
// backend and trying the widgets by hand or through automation.
namespace tw {

struct GameContext;

void BuildGallery(GameContext& context);

}  // namespace tw
