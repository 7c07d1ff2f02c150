// The manifest's simplified faces: read when a set's list matches it face for face, ignored (with a warning)
// when it does not, and drawn only while a tile is under 40 pixels wide on screen.
#include <gtest/gtest.h>

#include <string>

#include "BoardHarness.h"
#include "board/TileSpriteStore.h"
#include "platform/Camera.h"
#include "platform/Resources.h"

namespace tw::test {
namespace {

TEST(SmallFaces, TheManifestsSimplifiedSetsAreTakenOnlyWhenTheyMatchTheirSet) {
  struct Case {
    const char* what;
    const char* small;  // the manifest's "small" value (nullptr: no key)
    bool simplified;    // mahjong_1 is drawn simplified on a small tile
    int warnings;
  };
  const Case cases[] = {
      {"no simplified faces", nullptr, false, 0},
      {"one for each face", R"({"mahjong":["S/m0","S/m1"]})", true, 0},
      {"one short", R"({"mahjong":["S/m0"]})", false, 1},
      {"not an object", R"(["S/m0","S/m1"])", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir root;
    std::string manifest = R"({"yellowTileSprite":"Tiles/yellow","whiteTileSprite":"Tiles/white",)"
                           R"("mahjong":["F/mahjong_0","F/mahjong_1"],"fruits":[],"viking":[],"animals":[],)"
                           R"("mexico":[],"christmas":[])";
    if (c.small) manifest += std::string(R"(,"small":)") + c.small;
    root.Write("TileSpriteStore.json", manifest + "}");
    Resources resources{root.path()};
    NamedImages images;
    TileSpriteStore store;
    LogCapture log;
    store.Load(resources, images, nullptr);
    EXPECT_EQ(log.Count("simplified faces of \"mahjong\" do not match"), c.warnings);

    Camera camera;
    camera.SetViewport(360, 720);
    store.smallFaces.camera = &camera;
    const ImageId face = store.GetSprite(1, "mahjong");
    camera.orthographicSize = 12;  // 30 pixels a board unit: a small tile
    EXPECT_EQ(store.smallFaces.Pick(face, 1) != face, c.simplified);
    if (c.simplified) {
      EXPECT_EQ(images.Name(store.smallFaces.Pick(face, 1)), "m1");
    }
    camera.orthographicSize = 8;  // 45 pixels: the full face
    EXPECT_EQ(store.smallFaces.Pick(face, 1), face);
  }
}

}  // namespace
}  // namespace tw::test
