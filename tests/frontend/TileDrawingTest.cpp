// A tile is a body with a face of the same rectangle; drawn alike (one place, one tint in full alpha) the
// painter copies the two once as one merged picture. The merged copy must leave the pixels the two copies
// leave, over any background, and pairs that do not draw alike must still be drawn one by one. Likewise the
// stretched pieces of a nine-sliced box, kept from the frame before, must leave the pixels the renderer's
// own stretching leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/Camera.h"
#include "platform/ImageStore.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlDisplay.h"

namespace tw::test {
namespace {

constexpr int kWidth = 108, kHeight = 192;

struct TileScreen {
  Resources resources{TILEWISE_ASSETS_DIR};
  ImageStore images{resources};
  std::unique_ptr<SdlDisplay> display = SdlDisplay::OpenHeadless(kWidth, kHeight, images, &resources);
  Camera camera;
  ImageId body = images.Load("Tiles/yellow");
  ImageId face = images.Load("Faces/mahjong/mahjong_7");
  TileScreen() {
    camera.orthographicSize = 5;  // 19.2 pixels per board unit
    camera.SetViewport(kWidth, kHeight);
  }

  // One frame; `marker` changes a corner under the board so that the still picture kept from the frame
  // before cannot be reused.
  void Show(DrawList list, Color marker) {
    CanvasQuad background;
    background.rect = {0, 0, 1080, 1920};
    background.tint = {0.2f, 0.5f, 0.9f, 1};
    background.order = -2;
    CanvasQuad corner = background;
    corner.rect = {0, 0, 50, 50};
    corner.tint = marker;
    corner.order = -1;
    list.canvas.push_back(background);
    list.canvas.push_back(corner);
    display->Render(list, camera, {0, 0, 0, 1});
  }
  // Every pixel of the picture after one frame.
  std::vector<Color> Frame(const DrawList& list, Color marker) {
    Show(list, marker);
    std::vector<Color> pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(display->PixelAt(x, y));
    return pixels;
  }
};

WorldQuad Quad(ImageId image, Color tint, int order) {
  WorldQuad q;
  q.image = image;
  q.centre = {0.3f, 0, 0.1f};  // off the pixel grid
  q.size = {2.1f, 2.9f};
  q.tint = tint;
  q.order = order;
  return q;
}

// The largest difference of a colour channel in 255ths, the marker corner left out.
long LargestDifference(const std::vector<Color>& a, const std::vector<Color>& b) {
  float worst = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (i % kWidth < 10 && i / kWidth < 10) continue;
    worst = std::max({worst, std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
  }
  return std::lround(worst * 255);
}

TEST(TileDrawing, OneMergedCopyLeavesThePixelsOfTheTwoCopies) {
  const Color grey = Color::Grey(), white = Color::White(), green = Color::Green();
  const Color halfWhite{1, 1, 1, 0.5f};
  struct Case { const char* name; Color bodyTint, faceTint; };
  for (const Case c : {Case{"white", white, white}, Case{"grey", grey, grey},
                       Case{"half transparent", halfWhite, halfWhite}, Case{"green body", green, white}}) {
    SCOPED_TRACE(c.name);
    TileScreen s;
    ASSERT_TRUE(s.display);
    ASSERT_GT(s.body, 0);
    ASSERT_GT(s.face, 0);
    DrawList tile;
    tile.world = {Quad(s.face, c.faceTint, 1), Quad(s.body, c.bodyTint, 0)};
    // The first frames at a size draw the two images one by one; the merged one is used once the size stands.
    const std::vector<Color> two = s.Frame(tile, {1, 0, 0, 1});
    for (int frame = 0; frame < 30; ++frame) s.Show(tile, {frame % 2 ? 1.0f : 0.0f, 1, 0, 1});
    const std::vector<Color> merged = s.Frame(tile, {0, 1, 0, 1});
    EXPECT_LE(LargestDifference(two, merged), 1);
  }
}

TEST(TileDrawing, KeptPiecesOfANineSlicedBoxLeaveThePixelsOfTheRenderersStretch) {
  struct Case { const char* name; ImageId image; float border; Color tint; };
  TileScreen s;
  ASSERT_TRUE(s.display);
  const ImageId panel = s.images.Load("UI/panel");
  ASSERT_GT(panel, 0);
  for (const Case c : {Case{"rounded box", kCircleImage, 120, {0.1f, 0.1f, 0.2f, 0.6f}},
                       Case{"panel", panel, 40, {1, 0.9f, 0.8f, 1}}}) {
    SCOPED_TRACE(c.name);
    DrawList box;
    CanvasQuad q;
    q.image = c.image;
    q.rect = {95, 312, 873, 1243};  // off the pixel grid
    q.tint = c.tint;
    q.nineSlice = true;
    q.nineSliceBorder = c.border;
    q.nineSliceScale = 1.7f;
    box.canvas = {q};
    const std::vector<Color> stretched = s.Frame(box, {1, 0, 0, 1});
    const std::vector<Color> kept = s.Frame(box, {0, 1, 0, 1});
    EXPECT_EQ(LargestDifference(stretched, kept), 0);
  }
}

}  // namespace
}  // namespace tw::test
