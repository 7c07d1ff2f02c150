// What a frame draws reaches the renderer: world sprites sorted by order and tinted, seen through the camera;
// canvas items over them (negative orders under them), merged with texts by order and clipped; widgets
// painted in tree order with their parents' scale and alpha.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <utility>

#include "FrontendFixture.h"
#include "platform/Camera.h"
#include "platform/ImageStore.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};

// A 108 x 192 offscreen picture: the canvas scale is exactly 0.1 (one pixel = ten canvas units).
// The camera shows 10 board units from top to bottom around (0, 0): 19.2 pixels per unit.
struct Screen {
  Resources resources{TILEWISE_ASSETS_DIR};  // the game's fonts
  ImageStore images{resources};
  std::unique_ptr<SdlDisplay> display = SdlDisplay::OpenHeadless(108, 192, images, &resources);
  Camera camera;
  Screen() {
    camera.orthographicSize = 5;
    camera.SetViewport(108, 192);
  }
  Color At(const DrawList& list, int x, int y) {
    display->Render(list, camera, kBlack);
    return display->PixelAt(x, y);
  }
};

WorldQuad Sprite(Color tint, int order, Vec3 centre = {}) {
  WorldQuad q;
  q.centre = centre;
  q.size = {2, 2};
  q.tint = tint;
  q.order = order;
  return q;
}

CanvasQuad Box(Color tint, int order, Rect rect) {
  CanvasQuad q;
  q.rect = rect;
  q.tint = tint;
  q.order = order;
  return q;
}

void ExpectColour(Color got, Color want, float tolerance = 0.02f) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
}

TEST(Drawing, HigherWorldOrderDrawsOverLowerWhateverTheListOrder) {
  Screen s;
  ASSERT_TRUE(s.display);
  struct Case { int redOrder, greenOrder; bool redFirst; Color want; };
  for (const Case c : {Case{2, 1, true, kRed}, Case{2, 1, false, kRed}, Case{1, 2, true, kGreen},
                       Case{1, 2, false, kGreen}}) {
    DrawList list;
    if (c.redFirst) list.world = {Sprite(kRed, c.redOrder), Sprite(kGreen, c.greenOrder)};
    else list.world = {Sprite(kGreen, c.greenOrder), Sprite(kRed, c.redOrder)};
    ExpectColour(s.At(list, 54, 96), c.want);
  }
}

TEST(Drawing, TintMultipliesAndTheCameraPlacesSprites) {
  Screen s;
  ASSERT_TRUE(s.display);
  DrawList list;
  list.world = {Sprite(Color::Grey(), 0, {2, 0, 2})};  // 2 units right and up: pixel (54 + 38.4, 96 - 38.4)
  ExpectColour(s.At(list, 92, 58), {0.5f, 0.5f, 0.5f, 1});
  ExpectColour(s.display->PixelAt(54, 96), kBlack);  // the centre stays clear
  s.camera.localPosition = {2, 0, 2};                 // moving the camera brings it to the centre
  ExpectColour(s.At(list, 54, 96), {0.5f, 0.5f, 0.5f, 1});
}

TEST(Drawing, CanvasPaintsOverTheWorldAndNegativeOrdersUnderIt) {
  Screen s;
  ASSERT_TRUE(s.display);
  DrawList list;
  list.world = {Sprite(kRed, 100)};
  list.canvas = {Box(kBlue, 0, {0, 0, 1080, 1920})};
  ExpectColour(s.At(list, 54, 96), kBlue);
  list.canvas[0].order = -1;  // a background canvas
  ExpectColour(s.At(list, 54, 96), kRed);
  ExpectColour(s.display->PixelAt(5, 5), kBlue);
}

TEST(Drawing, CanvasQuadsAndTextsMergeByOrderAndClip) {
  Screen s;
  ASSERT_TRUE(s.display);
  CanvasText text;
  text.text = "MMMM";
  text.size = 300;
  text.box = {0, 600, 1080, 600};
  text.color = Color::White();
  auto textShows = [&](const DrawList& list) {
    s.display->Render(list, s.camera, kBlack);
    int lit = 0;
    for (int x = 0; x < 108; x += 2)
      for (int y = 60; y < 120; y += 2) lit += s.display->PixelAt(x, y).r > 0.5f ? 1 : 0;
    return lit > 0;
  };
  DrawList list;
  list.canvas = {Box(kBlue, 5, {0, 0, 1080, 1920})};
  list.texts = {text};
  list.texts[0].order = 6;
  EXPECT_TRUE(textShows(list));
  list.texts[0].order = 4;  // now under the box
  EXPECT_FALSE(textShows(list));
  list.texts[0].order = 6;
  list.texts[0].clip = {0, 0, 1080, 300};  // clipped away entirely
  EXPECT_FALSE(textShows(list));

  DrawList clipped;
  clipped.canvas = {Box(kGreen, 0, {0, 0, 1080, 1920})};
  clipped.canvas[0].clip = {0, 0, 540, 1920};
  ExpectColour(s.At(clipped, 20, 96), kGreen);
  ExpectColour(s.display->PixelAt(80, 96), kBlack);
}

TEST(Drawing, WidgetsPaintInTreeOrderWithInheritedScaleAndAlpha) {
  UiWorld ui;
  Image& back = ui.canvas->AddChild<Image>("Back", 0, kRed);
  back.Stretch();
  Image& panel = ui.canvas->AddChild<Image>("Panel", 0, kGreen);
  panel.Place({0.5f, 0.5f}, {0, 0}, {400, 200});
  panel.localScale = {0.5f, 0.5f, 1};
  panel.alpha = 0.5f;
  Image& child = panel.AddChild<Image>("Child", 0, kBlue);
  child.Place({0, 0}, {0, 0}, {100, 100});  // top-left corner of the panel
  Label& label = panel.AddChild<Label>("Text", "Hi", 40);
  label.Stretch();
  Image& hidden = ui.canvas->AddChild<Image>("Hidden", 0, kBlue);
  hidden.SetActive(false);

  DrawList list;
  ui.world->CollectDraws(list);
  ASSERT_EQ(list.canvas.size(), 3u);
  ASSERT_EQ(list.texts.size(), 1u);
  EXPECT_LT(list.canvas[0].order, list.canvas[1].order);
  EXPECT_LT(list.canvas[1].order, list.canvas[2].order);
  EXPECT_LT(list.canvas[2].order, list.texts[0].order);  // the label follows the child image
  // The panel shrinks about its centre (540, 960); its child shrinks with it.
  const Rect p = list.canvas[1].rect;
  EXPECT_FLOAT_EQ(p.x, 440);
  EXPECT_FLOAT_EQ(p.w, 200);
  const Rect c = list.canvas[2].rect;
  EXPECT_FLOAT_EQ(c.x, 440);
  EXPECT_FLOAT_EQ(c.y, 910);
  EXPECT_FLOAT_EQ(c.w, 50);
  EXPECT_FLOAT_EQ(list.canvas[2].tint.a, 0.5f);
  EXPECT_FLOAT_EQ(list.texts[0].size, 20);
  EXPECT_FLOAT_EQ(list.texts[0].color.a, 0.5f);
}

TEST(Drawing, CanvasScalesToTheWindowKeepingOneReferenceSide) {
  struct Case { float w, h, scale, logicalW, logicalH; };
  for (const Case c : {Case{540, 960, 0.5f, 1080, 1920}, Case{1280, 800, 800.0f / 1920, 3072, 1920},
                       Case{1080, 3840, 1, 1080, 3840}}) {
    const CanvasSpace space = CanvasSpace::ForWindow(c.w, c.h);
    EXPECT_FLOAT_EQ(space.scale, c.scale);
    EXPECT_NEAR(space.size.x, c.logicalW, 0.01);
    EXPECT_NEAR(space.size.y, c.logicalH, 0.01);
  }
  UiWorld ui;
  ui.canvas->SetWindowSize(1280, 800);
  Image& corner = ui.canvas->AddChild<Image>("Corner", 0, kRed);
  corner.Place({1, 1}, {-10, -10}, {100, 100});  // bottom right, wherever that is
  EXPECT_NEAR(corner.ScreenRect().x, 3072 - 110, 0.01);
  EXPECT_NEAR(corner.ScreenRect().y, 1920 - 110, 0.01);
}

// A background-sized picture is held once: as read while it is scaled to new sizes, then only as scaled;
// while the still picture under the controls shows it, it counts as used; unused, it goes.
// The browser build stores opaque backgrounds as JPEG: found under the same name, sized from the frame header
// and drawn as the PNG would be. A file that is neither format is refused with a log line, not drawn.
TEST(Drawing, AnOpaquePictureStoredAsJpegIsFoundSizedAndDrawn) {
  TempDir dir;
  std::filesystem::create_directories(dir / "BGs");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 200, 40, 40));
  ASSERT_EQ(IMG_SaveJPG(surface, (dir / "BGs/solid.jpg").string().c_str(), 90), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
  const std::string jpeg = ReadFile(dir / "BGs/solid.jpg");
  WriteFile(dir / "BGs/cut.jpg", jpeg.substr(0, 4));
  WriteFile(dir / "BGs/text.jpg", "not a picture");

  EXPECT_EQ(ReadJpegSize(dir / "BGs/solid.jpg"), (Vec2{40, 30}));
  EXPECT_EQ(ReadImageSize(dir / "BGs/solid.jpg"), (Vec2{40, 30}));
  EXPECT_EQ(ReadJpegSize(dir / "BGs/cut.jpg"), Vec2{});
  EXPECT_EQ(ReadJpegSize(dir / "BGs/text.jpg"), Vec2{});

  Resources resources{dir.path()};
  ImageStore images{resources};
  EXPECT_EQ(images.Load("BGs/cut"), 0);
  EXPECT_EQ(images.Load("BGs/text"), 0);
  const ImageId id = images.Load("BGs/solid");
  ASSERT_NE(id, 0);
  EXPECT_EQ(images.Size(id), (Vec2{40, 30}));
  EXPECT_EQ(images.Name(id), "solid");
  std::unique_ptr<SdlDisplay> display = SdlDisplay::OpenHeadless(108, 192, images, &resources);
  ASSERT_TRUE(display);
  Camera camera;
  camera.SetViewport(108, 192);
  CanvasQuad picture = Box(Color::White(), 0, {0, 0, 1080, 1920});
  picture.image = id;
  DrawList list;
  list.canvas = {picture};
  display->Render(list, camera, kBlack);
  ExpectColour(display->PixelAt(54, 96), Color{200 / 255.0f, 40 / 255.0f, 40 / 255.0f, 1}, 0.04f);
}

// A picture written anew under a folder (the browser build fetches some when first needed and shows a clear
// stand-in of the same size until then) is drawn anew once that folder is reloaded, and not before.
TEST(Drawing, PicturesOfAReloadedFolderAreReadAgain) {
  TempDir dir;
  std::filesystem::create_directories(dir / "Faces/set");
  auto save = [&](const std::string& name, Uint8 r, Uint8 a) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, 0, 0, a));
    const int saved = IMG_SavePNG(surface, (dir / name).string().c_str());
    SDL_FreeSurface(surface);
    return saved == 0;
  };
  ASSERT_TRUE(save("Faces/set/face.png", 0, 0));   // the clear stand-in
  ASSERT_TRUE(save("Faces/other.png", 0, 0));
  Resources resources{dir.path()};
  ImageStore images{resources};
  const ImageId face = images.Load("Faces/set/face"), other = images.Load("Faces/other");
  std::unique_ptr<SdlDisplay> display = SdlDisplay::OpenHeadless(108, 192, images, &resources);
  ASSERT_TRUE(display);
  Camera camera;
  camera.SetViewport(108, 192);
  DrawList list;
  for (ImageId id : {face, other}) {
    CanvasQuad q = Box(Color::White(), 0, {id == face ? 0.0f : 540.0f, 0, 540, 1920});
    q.image = id;
    list.canvas.push_back(q);
  }
  auto draw = [&] {
    display->Render(list, camera, kBlack);
    return std::pair{display->PixelAt(27, 96), display->PixelAt(81, 96)};
  };
  ExpectColour(draw().first, kBlack);
  ASSERT_TRUE(save("Faces/set/face.png", 255, 255));  // the real picture arrives
  ASSERT_TRUE(save("Faces/other.png", 255, 255));
  ExpectColour(draw().first, kBlack);  // drawn from what was read before
  display->TakeRedrawRequest();
  display->ReloadImages((dir / "Faces/set").string());
  EXPECT_TRUE(display->TakeRedrawRequest());
  const auto [reloaded, outside] = draw();
  ExpectColour(reloaded, kRed);
  ExpectColour(outside, kBlack);  // a picture outside the folder stays as read
}

TEST(Drawing, LargePicturesAreHeldOnceAndLetGoWhenUnused) {
  Screen s;
  ASSERT_TRUE(s.display);
  const ImageId background = s.images.Load("BGs/Background_26");
  ASSERT_NE(background, 0);
  const size_t read = static_cast<size_t>(s.images.Size(background).x * s.images.Size(background).y * 4);
  CanvasQuad picture = Box(Color::White(), -1, {0, 0, 1080, 1920});
  picture.image = background;
  DrawList list;
  list.canvas = {picture, Box(kRed, 0, {0, 0, 100, 100})};
  auto showFrames = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      list.canvas.back().tint = frame % 2 ? kRed : kGreen;  // the controls change, the picture under them not
      s.display->Render(list, s.camera, frame == 0 ? kBlue : kBlack);
    }
  };
  showFrames(2);  // drawn twice at one size: the scaled copy is kept
  EXPECT_EQ(s.display->PainterStats().readImageBytes, read);
  EXPECT_EQ(s.display->PainterStats().scaledImageBytes, size_t{108} * 192 * 4);
  showFrames(300);
  EXPECT_EQ(s.display->PainterStats().readImageBytes, 0u);
  EXPECT_EQ(s.display->PainterStats().scaledImageBytes, size_t{108} * 192 * 4);

  // Turned, it is drawn from the picture as read, which stays while the still picture shows it...
  list.canvas[0].rotationDeg = 90;
  showFrames(300);
  EXPECT_EQ(s.display->PainterStats().readImageBytes, read);
  // ...and goes once it is no longer drawn.
  list.canvas.erase(list.canvas.begin());
  showFrames(300);
  EXPECT_EQ(s.display->PainterStats().readImageBytes, 0u);
  EXPECT_EQ(s.display->PainterStats().scaledImageBytes, 0u);
}

// A zooming background asks for a new size every few frames: one scaled copy of it is kept, not one a size.
TEST(Drawing, AZoomingPictureKeepsOneScaledCopy) {
  Screen s;
  ASSERT_TRUE(s.display);
  CanvasQuad picture = Box(Color::White(), -1, {0, 0, 1080, 1920});
  picture.image = s.images.Load("BGs/Background_26");
  DrawList list;
  list.canvas = {picture};
  for (int frame = 0; frame < 200; ++frame) {
    // A little larger every frame; a whole pixel larger every second frame.
    const float grow = 1 + 0.01f * static_cast<float>(frame / 2) + 0.0001f * static_cast<float>(frame % 2);
    list.canvas[0].rect = {540 - 540 * grow, 960 - 960 * grow, 1080 * grow, 1920 * grow};
    s.display->Render(list, s.camera, kBlack);
  }
  EXPECT_LE(s.display->PainterStats().scaledImageBytes, size_t{216} * 384 * 4);
  EXPECT_GT(s.display->PainterStats().scaledImageBytes, 0u);
}

// A large picture zoomed past the window (or cut by its clip) shows only its visible part, scaled there: each
// pixel shows what the whole picture scaled to its place would show there.
TEST(Drawing, AZoomedPictureShowsWhereTheWholePictureWould) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "BGs");
  {
    // A smooth ramp: red grows to the right, green downwards, one level every four pixels.
    SDL_Surface* ramp = SDL_CreateRGBSurfaceWithFormat(0, 1024, 1024, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(ramp);
    for (int y = 0; y < 1024; ++y)
      for (int x = 0; x < 1024; ++x)
        static_cast<Uint32*>(ramp->pixels)[y * ramp->pitch / 4 + x] =
            SDL_MapRGBA(ramp->format, static_cast<Uint8>(x / 4), static_cast<Uint8>(y / 4), 0, 255);
    ASSERT_EQ(IMG_SavePNG(ramp, (dir.path() / "BGs/ramp.png").string().c_str()), 0);
    SDL_FreeSurface(ramp);
  }
  Resources resources{dir.path()};
  ImageStore images{resources};
  std::unique_ptr<SdlDisplay> display = SdlDisplay::OpenHeadless(108, 192, images, &resources);
  ASSERT_TRUE(display);
  Camera camera;
  camera.SetViewport(108, 192);
  // Twice the window's size around its centre: on screen from (-54, -96), 216 x 384 pixels.
  CanvasQuad picture = Box(Color::White(), -1, {-540, -960, 2160, 3840});
  picture.image = images.Load("BGs/ramp");
  DrawList list;
  list.canvas = {picture};
  auto expected = [](int x, int y) {
    const float u = (static_cast<float>(x) + 0.5f + 54) * 1024 / 216 - 0.5f;
    const float v = (static_cast<float>(y) + 0.5f + 96) * 1024 / 384 - 0.5f;
    return Color{std::floor(u / 4) / 255, std::floor(v / 4) / 255, 0, 1};
  };
  for (int frame = 0; frame < 2; ++frame) {  // made, then kept
    display->Render(list, camera, kBlack);
    for (auto [x, y] : {std::pair{0, 0}, {107, 191}, {54, 96}, {10, 150}, {100, 5}}) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      ExpectColour(display->PixelAt(x, y), expected(x, y), 0.012f);
    }
  }
  list.canvas[0].clip = {0, 0, 540, 960};  // the top left quarter only
  display->Render(list, camera, kBlack);
  ExpectColour(display->PixelAt(20, 20), expected(20, 20), 0.012f);
  ExpectColour(display->PixelAt(80, 150), kBlack);
  EXPECT_LE(display->PainterStats().scaledImageBytes, size_t{108} * 192 * 4);
}

// A still picture with a few tiles on it at the test size, as the mending tests draw it: `cols` tiles a row.
struct StillBoardScene {
  static constexpr int kW = 216, kH = 384;  // the canvas scale is 0.2
  Resources resources{TILEWISE_ASSETS_DIR};
  ImageStore images{resources};
  Camera camera;
  DrawList list;
  CanvasQuad back = Box(Color::White(), -1, {0, 0, 1080, 1920});
  ImageId body = 0, dot = 0;

  StillBoardScene(int tiles, int cols) {
    camera.orthographicSize = 5;
    camera.SetViewport(kW, kH);
    back.image = images.Load("BGs/Background_26");
    body = images.Load("Tiles/yellow");
    const ImageId face = images.Load("Faces/mahjong/mahjong_11");
    const float left = -0.8f * static_cast<float>(cols - 1);
    for (int i = 0; i < tiles; ++i) {
      const Vec3 at{static_cast<float>(i % cols) * 1.6f + left, 0, static_cast<float>(i / cols) * 2.2f - 1.1f};
      list.world.push_back(WorldQuad{body, at, {1.6f, 2.2f}, 0, Color::White(), 2 * i});
      list.world.push_back(WorldQuad{face, at, {1.6f, 2.2f}, 0, Color::Grey(), 2 * i + 1});
    }
    dot = images.Load("UI/particle_dust");
  }
  std::unique_ptr<SdlDisplay> Open() { return SdlDisplay::OpenHeadless(kW, kH, images, &resources); }
};

// Dust drifting over a still picture and board is mended in its places only, and every such frame is pixel
// for pixel the frame drawn whole; a change that is not small is drawn whole.
TEST(Drawing, PicturesMendedInPlacesMatchPicturesDrawnWhole) {
  StillBoardScene scene(6, 3);
  Camera& camera = scene.camera;
  DrawList& list = scene.list;
  CanvasQuad& back = scene.back;
  const ImageId dot = scene.dot;
  auto mended = scene.Open();
  ASSERT_TRUE(mended);
  auto frameAt = [&](int frame) {
    list.canvas = {back};
    // Soft dots rising at different speeds, one going and one coming every few frames, some over the board.
    for (int i = frame / 5; i < frame / 5 + 8; ++i) {
      CanvasQuad dust = Box(Color{0.82f, 0.76f, 0.66f, 0.3f + 0.05f * static_cast<float>(i % 8)}, -1,
                            {static_cast<float>((i * 137) % 1000), 1700 - static_cast<float>(frame * (3 + i % 5)), 
                             20 + static_cast<float>(i % 4) * 7, 20 + static_cast<float>(i % 4) * 7});
      dust.image = dot;
      list.canvas.push_back(dust);
    }
    list.canvas.push_back(Box(frame % 2 ? kRed : kGreen, 0, {0, 0, 200, 100}));  // a control over it all
  };
  for (int frame = 0; frame < 40; ++frame) {
    SCOPED_TRACE(frame);
    frameAt(frame);
    if (frame == 30) list.canvas[0].tint = Color::Grey();  // the whole picture changes
    mended->Render(list, camera, kBlack);
    auto whole = scene.Open();
    whole->Render(list, camera, kBlack);
    ASSERT_EQ(mended->Pixels(), whole->Pixels());
  }
  EXPECT_GE(mended->PainterStats().mendedFrames, 30u);
}

// A frame where only a clock's text, small controls, sparkles or a few specks of dust changed is drawn in those
// places only, over the last frame the window keeps; every such frame is pixel for pixel the frame drawn
// whole, and a change that is not small is drawn whole.
TEST(Drawing, FramesDrawnInTheirChangedPlacesMatchFramesDrawnWhole) {
  StillBoardScene scene(4, 2);
  Camera& camera = scene.camera;
  DrawList& list = scene.list;
  CanvasQuad& back = scene.back;
  const ImageId body = scene.body, dot = scene.dot;
  auto placed = scene.Open();
  ASSERT_TRUE(placed);
  auto frameAt = [&](int frame) {
    list.canvas = {back};
    if (frame >= 10 && frame < 20) {  // dust drifting over the board, under the controls
      CanvasQuad dust = Box(Color{0.82f, 0.76f, 0.66f, 0.6f}, -1, {400, 1500 - 40.0f * frame, 30, 30});
      dust.image = dot;
      list.canvas.push_back(dust);
    }
    CanvasQuad plate = Box(Color{0.1f, 0.1f, 0.2f, 0.8f}, 0, {100, 50, 880, 200});
    plate.image = kCircleImage;
    plate.nineSlice = true;
    plate.nineSliceBorder = 40;
    list.canvas.push_back(plate);
    // A bar's fill that shrinks now and then, and a small light over the board that blinks.
    list.canvas.push_back(Box(kGreen, 1, {150, 200, 300.0f - 20.0f * static_cast<float>(frame / 3), 20}));
    list.canvas.push_back(Box(frame % 2 ? kRed : kBlue, 1, {500, 900, 40, 40}));
    // Sparkles coming and going in two places of the list, one passing over a turned tile.
    CanvasQuad turned = Box(Color::White(), 1, {100, 1300, 200, 270});
    turned.image = body;
    turned.rotationDeg = 12;
    for (int i = 0; i < frame % 4; ++i) {
      CanvasQuad sparkle = Box(Color::White(), 1, {150 + 30.0f * static_cast<float>(i), 1300 + 12.0f * frame, 24, 24});
      sparkle.image = dot;
      list.canvas.push_back(sparkle);
    }
    list.canvas.push_back(turned);
    for (int i = 0; i < frame % 3; ++i)
      list.canvas.push_back(Box(kGreen, 1, {700 + 50.0f * static_cast<float>(i), 1700 - 8.0f * frame, 20, 20}));
    // A thin rounded bar of a new width now and then.
    CanvasQuad bar = Box(kBlue, 1, {600, 400, 180.0f + 3.0f * static_cast<float>(frame), 16});
    bar.image = kCircleImage;
    bar.nineSlice = true;
    bar.nineSliceBorder = 8;
    list.canvas.push_back(bar);
    if (frame == 25) list.canvas.push_back(Box(kRed, 2, {0, 0, 1080, 1920}));  // a panel over everything
    CanvasText clock;
    clock.text = "00:0" + std::to_string(frame / 4 % 10);
    clock.size = 80;
    clock.box = {340, 80, 400, 100};
    clock.color = Color::White();
    clock.order = 1;
    list.texts = {clock};
  };
  for (int frame = 0; frame < 30; ++frame) {
    SCOPED_TRACE(frame);
    frameAt(frame);
    placed->Render(list, camera, kBlack);
    auto whole = scene.Open();
    whole->Render(list, camera, kBlack);
    ASSERT_EQ(placed->Pixels(), whole->Pixels());
  }
  EXPECT_GE(placed->PainterStats().placedFrames, 20u);
  EXPECT_GE(placed->PainterStats().mendedFrames, 5u);
}

}  // namespace
}  // namespace tw::test
