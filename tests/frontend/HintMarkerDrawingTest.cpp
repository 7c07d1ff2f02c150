// The hint's ring must stand out at the weakest point of its breath, on the darkest and the lightest felt and
// on both tile styles: its pixels against what they cover, and each of its two tones against the side it
// is meant for (the dark band against the light tile face, the bright band against the felt).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "board/HintMarker.h"
#include "board/Tile.h"
#include "platform/Camera.h"
#include "platform/ImageStore.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlDisplay.h"

namespace tw::test {
namespace {

constexpr int kWidth = 160, kHeight = 192;

double Luminance(Color c) {
  const auto lin = [](float v) { return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double Contrast(Color a, Color b) {
  const double x = Luminance(a), y = Luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

struct RingScreen {
  Resources resources{TILEWISE_ASSETS_DIR};
  ImageStore images{resources};
  std::unique_ptr<SdlDisplay> display = SdlDisplay::OpenHeadless(kWidth, kHeight, images, &resources);
  Camera camera;
  RingScreen() {
    camera.orthographicSize = 1.5f;  // 64 pixels per board unit: a tile 64 x 90 pixels
    camera.SetViewport(kWidth, kHeight);
  }
  std::vector<Color> Frame(const DrawList& board, Color felt) {
    DrawList list = board;
    CanvasQuad background;
    background.rect = {0, 0, 1080, 1920};
    background.tint = felt;
    background.order = -2;
    list.canvas.push_back(background);
    display->Render(list, camera, {0, 0, 0, 1});
    std::vector<Color> pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(display->PixelAt(x, y));
    return pixels;
  }
};

TEST(HintMarkerDrawing, TheRingAtItsWeakestStandsOutOnEveryFeltAndTileStyle) {
  RingScreen s;
  ASSERT_TRUE(s.display);
  const ImageId ring = s.images.Load("UI/hint_marker");
  ASSERT_GT(ring, 0);
  struct Case { const char* name; const char* body; Color felt; };
  // The darkest and the lightest felt the boards lie on (the lightest as in the blocked-tile check).
  const Color darkFelt{0.03f, 0.1f, 0.2f, 1}, lightFelt{0.43f, 0.45f, 0.42f, 1};
  for (const Case c : {Case{"white on the darkest felt", "Tiles/white", darkFelt},
                       Case{"white on the lightest felt", "Tiles/white", lightFelt},
                       Case{"yellow on the darkest felt", "Tiles/yellow", darkFelt},
                       Case{"yellow on the lightest felt", "Tiles/yellow", lightFelt}}) {
    SCOPED_TRACE(c.name);
    Tile tile;
    tile.mat.sprite = s.images.Load(c.body);
    ASSERT_GT(tile.mat.sprite, 0);
    HintMarker marker("marker", ring);
    marker.Update(0.75f);  // a quarter breath before the next: the ring at its smallest and palest
    DrawList plain, hinted;
    tile.Draw(plain);
    hinted = plain;
    marker.Draw(hinted);
    const std::vector<Color> before = s.Frame(plain, c.felt), after = s.Frame(hinted, c.felt);
    const Color face = before[(kHeight / 2) * kWidth + kWidth / 2];

    std::vector<double> covered;
    Color darkest{1, 1, 1, 1}, brightest{0, 0, 0, 1};
    for (size_t i = 0; i < before.size(); ++i) {
      const Color a = before[i], b = after[i];
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 30.0f / 255) continue;
      covered.push_back(Contrast(a, b));
      if (Luminance(b) < Luminance(darkest)) darkest = b;
      if (Luminance(b) > Luminance(brightest)) brightest = b;
    }
    ASSERT_GT(covered.size(), 500u) << "the ring is drawn";
    std::nth_element(covered.begin(), covered.begin() + covered.size() / 2, covered.end());
    EXPECT_GE(covered[covered.size() / 2], 3.0) << "the median ring pixel against what it covers";
    EXPECT_GE(Contrast(darkest, face), 3.0) << "the dark band against the tile face";
    EXPECT_GE(Contrast(brightest, c.felt), 3.0) << "the bright band against the felt";
  }
}

}  // namespace
}  // namespace tw::test
