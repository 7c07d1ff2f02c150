// A tile is a body with a face of the same rectangle; drawn alike (one place, one tint in full alpha) the
// painter copies the two once as one merged picture. The merged copy must leave the pixels the two copies
// leave, over any background, and pairs that do not draw alike must still be drawn one by one. Likewise the
// stretched pieces of a nine-sliced box, kept from the frame before, must leave the pixels the renderer's
// own stretching leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "board/Tile.h"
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

namespace tw::test {
namespace {

// WCAG contrast of two drawn colours.
double Contrast(Color a, Color b) {
  const auto lum = [](Color c) {
    const auto lin = [](float v) { return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
  };
  const double x = lum(a), y = lum(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// A grey blocked tile on the lightest felt of the game's backgrounds (their board area reaches about this
// luminance) stands at least 2.5:1 against the felt right beside it, thanks to its shade; a free tile stays
// far lighter than a blocked one.
TEST(TileDrawing, TheShadeSetsABlockedTileApartFromALightFelt) {
  TileScreen s;
  const Color felt{0.43f, 0.45f, 0.42f, 1};
  const auto drawn = [&](bool blocked, bool shaded) {
    Tile tile;
    tile.mat.sprite = s.body;
    tile.shade = shaded ? s.images.Load("UI/tile_shade") : 0;
    tile.ApplyFreeTest(blocked);
    DrawList list;
    tile.Draw(list);
    CanvasQuad background;
    background.rect = {0, 0, 1080, 1920};
    background.tint = felt;
    background.order = -2;
    list.canvas.push_back(background);
    s.display->Render(list, s.camera, {0, 0, 0, 1});
    // The tile's middle, and the felt two pixels left of its edge (19.2 pixels per unit, 1 unit wide).
    return std::pair{s.display->PixelAt(kWidth / 2, kHeight / 2), s.display->PixelAt(kWidth / 2 - 12, kHeight / 2)};
  };
  const auto [plainTile, plainFelt] = drawn(true, false);
  EXPECT_LT(Contrast(plainTile, plainFelt), 2.5) << "without the shade the grey tile melts into this felt";
  const auto [blocked, beside] = drawn(true, true);
  EXPECT_GE(Contrast(blocked, beside), 2.5);
  const auto [freeTile, besideFree] = drawn(false, true);
  EXPECT_GE(Contrast(freeTile, blocked), 3.0) << "free tiles stay clearly lighter";
  (void)besideFree;
}

}  // namespace
}  // namespace tw::test
