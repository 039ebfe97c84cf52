/*
 * Checks what a RasterStage paints by grabbing its picture and reading pixels, or the frame
 * numbers coded into test clips. The fixture builds a small tree, visible area, then container,
 * then screens, and the helpers hang screens into it by anchors. Tests with stills grab straight
 * away, since nothing has to be decoded. Tests with MpvPlayer run the event loop through qWaitFor
 * until decoding has caught up, so they poll for a wanted picture instead of expecting it at once.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FakeTexture.h"
#include "platform/media/MpvPlayer.h"
#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/media/SimulatedPlayer.h"
#include "platform/ui/DisplaySurface.h"
#include "platform/ui/RasterStage.h"
#include "support/ScratchFolder.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

// Generous: these wait for a real decoder on a possibly busy machine, they time nothing.
constexpr int deadlineMs = 15000;

// Corners as fractions of the parent rectangle, with y upwards: min is the lower left, max the
// upper right.
struct Anchors {
  Vector2 min;
  Vector2 max;
};

const Anchors whole{{0, 0}, {1, 1}};
const Anchors leftHalf{{0, 0}, {0.5F, 1}};
const Anchors rightHalf{{0.5F, 0}, {1, 1}};

// A picture of four coloured quadrants; two colours give left and right halves.
QImage Quadrants(QColor topLeft, QColor topRight, QColor bottomLeft, QColor bottomRight) {
  // The quadrants are 32x18 each, so the 64x36 whole has the 16:9 shape of the visible area.
  QImage image(64, 36, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(0, 0, 32, 18, topLeft);
  painter.fillRect(32, 0, 32, 18, topRight);
  painter.fillRect(0, 18, 32, 18, bottomLeft);
  painter.fillRect(32, 18, 32, 18, bottomRight);
  return image;
}

QImage Halves(QColor left, QColor right) { return Quadrants(left, right, left, right); }

void ExpectColour(const QImage& image, int x, int y, QColor expected) {
  // Three steps of slack per channel absorb the rounding of scaling and blending, such as half of
  // 255 coming out as 127 or 128.
  const QColor actual = image.pixelColor(x, y);
  EXPECT_NEAR(actual.red(), expected.red(), 3) << "at " << x << "," << y;
  EXPECT_NEAR(actual.green(), expected.green(), 3) << "at " << x << "," << y;
  EXPECT_NEAR(actual.blue(), expected.blue(), 3) << "at " << x << "," << y;
}

// A 1600x900 visible area drawn on a 320x180 stage: one pixel is five layout units.
class RasterStageTest : public testing::Test {
 protected:
  // The root rectangle is centred on the origin, so the container's middle is at (0, 0) and a zoom
  // about it stays symmetrical until the container is moved.
  RasterStageTest() {
    visibleArea.SetRootRect({-800, -450, 1600, 900});
    videoPanel.SetParent(&visibleArea);
    videoPanel.FillParent();
    stage.SetRoot(&visibleArea);
    stage.resize(320, 180);
  }

  // Only places the screen in the tree. The caller must still give it a player and register it
  // with the stage, which AddStill does for stills.
  DisplaySurface& AddScreen(Anchors anchors) {
    // Held by pointer, so the returned reference stays valid when a later screen makes the vector
    // grow.
    auto& display = *screens.emplace_back(std::make_unique<DisplaySurface>("screen"));
    display.Transform().SetParent(&videoPanel);
    display.Transform().anchorMin = anchors.min;
    display.Transform().anchorMax = anchors.max;
    // With both offsets at zero the rectangle is exactly the anchored share of the container.
    display.Transform().SetOffsetMin({0, 0});
    display.Transform().SetOffsetMax({0, 0});
    return display;
  }

  DisplaySurface& AddStill(Anchors anchors, const QImage& picture) {
    auto& texture = *textures.emplace_back(std::make_unique<FakeTexture>(picture));
    DisplaySurface& display = AddScreen(anchors);
    display.SetTexture(&texture);
    stage.AddDisplay(&display);
    return display;
  }

  // Members are destroyed from the bottom up: the stage first, then the screens, then the textures
  // they were given, and the transforms they hang from last. Keep that order when adding members.
  RectTransform visibleArea{"visibleArea"};
  RectTransform videoPanel{"videoPanel1"};
  std::vector<std::unique_ptr<FakeTexture>> textures;
  std::vector<std::unique_ptr<DisplaySurface>> screens;
  RasterStage stage;
};

// Each screen is 160 pixels wide and each colour 80. The mirrored right screen therefore shows
// green in columns 160 to 239 and red from 240 on, the reverse of the left one.
TEST_F(RasterStageTest, ScreensAreDrawnInTheirRectanglesAndAMirroredOneIsFlipped) {
  AddStill(leftHalf, Halves(Qt::red, Qt::green));
  AddStill(rightHalf, Halves(Qt::red, Qt::green)).Transform().rotationY = 180;
  const QImage picture = stage.Grab();
  ASSERT_EQ(picture.size(), QSize(320, 180));
  ExpectColour(picture, 40, 90, Qt::red);
  ExpectColour(picture, 120, 90, Qt::green);
  ExpectColour(picture, 200, 90, Qt::green);
  ExpectColour(picture, 280, 90, Qt::red);
}

// White at half opacity over blue gives 0.5 * 255 = 127.5 for red and green, while blue stays at
// 255 because both layers have it in full.
TEST_F(RasterStageTest, ALaterSiblingIsBlendedOverAnEarlierOneByItsAlpha) {
  AddStill(whole, Halves(Qt::blue, Qt::blue));
  AddStill(rightHalf, Halves(Qt::white, Qt::white)).SetAlpha(0.5F);
  const QImage picture = stage.Grab();
  ExpectColour(picture, 80, 90, Qt::blue);
  ExpectColour(picture, 240, 90, QColor(128, 128, 255));
}

TEST_F(RasterStageTest, AZoomedContainerShowsOnlyItsPartInsideTheVisibleArea) {
  AddStill(whole, Quadrants(Qt::red, Qt::green, Qt::blue, Qt::yellow));
  // Twice the size, shifted right by half the area: the left half of the picture fills the stage.
  videoPanel.localScale = {2, 2};
  // The container now spans x from -800 to 2400 and y from -900 to 900. The area cuts out the
  // picture's left half and its middle half in height, so the red and blue boundary still falls on
  // row 90.
  videoPanel.anchoredPosition = {800, 0};
  const QImage picture = stage.Grab();
  ExpectColour(picture, 20, 20, Qt::red);
  ExpectColour(picture, 300, 20, Qt::red);
  ExpectColour(picture, 20, 160, Qt::blue);
  ExpectColour(picture, 300, 160, Qt::blue);
}

// At 320x240 the area is scaled by 0.2 to 320x180, leaving 30 black rows above and below. Rows 10
// and 230 probe those bars, row 120 the grey placeholder.
TEST_F(RasterStageTest, APlayerWithoutAPictureIsAGreyPlaceholderInsideTheLetterbox) {
  engine::Scene scene("stage", std::make_shared<engine::ManualClock>());
  SimulatedPlayer& player = scene.Add<SimulatedPlayer>([](const std::string&) { return 1000.0; });
  player.OpenMedia("clip.mp4");
  DisplaySurface& display = AddScreen(whole);
  display.SetPlayer(&player);
  stage.AddDisplay(&display);
  stage.resize(320, 240);
  const QImage picture = stage.Grab();
  ExpectColour(picture, 160, 10, Qt::black);
  ExpectColour(picture, 160, 120, QColor(48, 48, 48));
  ExpectColour(picture, 160, 230, Qt::black);
}

// Waiting for a second frame shows that the stage goes on announcing after its first picture.
TEST_F(RasterStageTest, EachShownFrameIsAnnounced) {
  AddStill(whole, Halves(Qt::red, Qt::green));
  int frames = 0;
  stage.onFrameSwapped.AddListener([&frames] { ++frames; });
  stage.show();
  EXPECT_TRUE(QTest::qWaitFor([&frames] { return frames >= 2; }, deadlineMs));
}

// Covers both orders of destruction: one player goes before the stage, the other outlives it. The
// stage is a local one so that it can be destroyed midway. The listener count of zero proves that
// it took its handler off the surviving player.
TEST_F(RasterStageTest, APlayersRendererGoesWithWhicheverOfThemGoesFirst) {
  auto kept = std::make_unique<MpvPlayer>(MpvPlayer::Config{.audio = false});
  auto gone = std::make_unique<MpvPlayer>(MpvPlayer::Config{.audio = false});
  auto ownStage = std::make_unique<RasterStage>();
  ownStage->Prepare(*kept);
  ownStage->Prepare(*gone);
  gone.reset();
  EXPECT_FALSE(ownStage->Grab().isNull());
  ownStage.reset();
  EXPECT_EQ(kept->onDestroying.ListenerCount(), 0U);
}

// Both screens are checked in the same grab, so they must show the same frame at the same moment,
// not merely reach it one after the other.
TEST_F(RasterStageTest, AVideoFrameIsDrawnOnEveryScreenShowingItsPlayer) {
  MpvPlayer player({.audio = false});
  const Anchors topLeft{{0, 0.5F}, {0.5F, 1}};
  const Anchors topRight{{0.5F, 0.5F}, {1, 1}};
  DisplaySurface& plain = AddScreen(topLeft);
  DisplaySurface& mirrored = AddScreen(topRight);
  mirrored.Transform().rotationY = 180;
  for (DisplaySurface* display : {&plain, &mirrored}) {
    display->SetPlayer(&player);
    stage.AddDisplay(display);
  }
  stage.show();
  bool firstFrame = false;
  player.GetEvents().AddListener([&firstFrame](MediaPlayer&, MediaPlayerEvent event, int) {
    if (event == MediaPlayerEvent::FirstFrameReady) firstFrame = true;
  });
  // The seek waits for the first frame. At 30 frames a second, 1000 ms is frame 30.
  player.OpenMedia(TestMedia::Video({.seconds = 2, .audio = false}).string());
  ASSERT_TRUE(QTest::qWaitFor([&firstFrame] { return firstFrame; }, deadlineMs));
  player.Seek(1000);

  QImage picture;
  const bool shown = QTest::qWaitFor(
      [&] {
        picture = stage.Grab();
        // The seek completes some time later, so the stage is grabbed again until the upper left
        // quarter reads 30. The last grab is kept for the checks below.
        return TestMedia::FrameNumberOf(picture.copy(0, 0, 160, 90)) == 30;
      },
      deadlineMs);
  ASSERT_TRUE(shown) << "left screen shows frame " << TestMedia::FrameNumberOf(picture.copy(0, 0, 160, 90));
  // Flipping the copy back makes the frame code readable, which also proves that the screen was
  // drawn mirrored.
  EXPECT_EQ(TestMedia::FrameNumberOf(picture.copy(160, 0, 160, 90).mirrored(true, false)), 30);
  // No screen covers the lower half, so the background must be black there.
  ExpectColour(picture, 160, 135, Qt::black);
}

// Four copies of one clip, one screen per quarter, the last started several frames after the
// others: it is brought onto the first screen's clock although it plays another file.
TEST_F(RasterStageTest, ScreensPlayingDifferentFilesComeIntoOneFrame) {
  constexpr int screenCount = 4;
  constexpr int lateFrames = 6;
  constexpr int picturesInOneFrame = 30;
  const TestMedia::Spec spec{.seconds = 30, .width = 320, .height = 180, .audio = false};
  const std::filesystem::path clip = TestMedia::Video(spec);
  // Frames count from zero: 30 seconds at 30 frames a second end on frame 899.
  const int lastFrame = static_cast<int>(spec.seconds) * spec.fps - 1;
  // Left to right, top row first. The grabbing code below finds screen 3 at column 160 * (3 % 2) =
  // 160 and row 90 * (3 / 2) = 90, so both must keep this order.
  const std::array<Anchors, screenCount> quarters{
      {{{0, 0.5F}, {0.5F, 1}}, {{0.5F, 0.5F}, {1, 1}}, {{0, 0}, {0.5F, 0.5F}}, {{0.5F, 0}, {1, 0.5F}}}};
  ScratchFolder folder;
  std::vector<std::unique_ptr<MpvPlayer>> players;
  int firstFrames = 0;
  for (int screen = 0; screen < screenCount; ++screen) {
    const std::filesystem::path copy = folder.File("copy" + std::to_string(screen) + ".mp4");
    std::filesystem::copy_file(clip, copy);
    MpvPlayer& player = *players.emplace_back(std::make_unique<MpvPlayer>(MpvPlayer::Config{.audio = false}));
    // The first player leads and the others follow it. It is already in the vector when the second
    // one is made.
    if (screen > 0) player.FollowClockOf(players.front().get());
    player.GetEvents().AddListener([&firstFrames](MediaPlayer&, MediaPlayerEvent event, int) {
      if (event == MediaPlayerEvent::FirstFrameReady) ++firstFrames;
    });
    DisplaySurface& display = AddScreen(quarters[screen]);
    display.SetPlayer(&player);
    stage.AddDisplay(&display);
    player.OpenMedia(copy.string());
  }
  // Playing starts only when all the players have a frame, so the lag of the last screen comes
  // from its late start and not from slow opening.
  ASSERT_TRUE(QTest::qWaitFor([&firstFrames] { return firstFrames == screenCount; }, deadlineMs));

  // One grab serves all four numbers; separate grabs could catch different moments and report a
  // difference that was never on the stage.
  const auto framesShown = [this] {
    const QImage picture = stage.Grab();
    std::array<int, screenCount> frames{};
    for (int screen = 0; screen < screenCount; ++screen) {
      frames[screen] = TestMedia::FrameNumberOf(picture.copy(160 * (screen % 2), 90 * (screen / 2), 160, 90));
    }
    return frames;
  };
  // Stops one short of the end: the last player is started once the first screen has reached frame
  // 6.
  for (int screen = 0; screen + 1 < screenCount; ++screen) players[screen]->Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return framesShown()[0] >= lateFrames; }, deadlineMs));
  players.back()->Play();

  // Counted in the stage's pictures, by the frame numbers they show; the clip's end, where every
  // screen stops on the last frame, does not count.
  int inOneFrame = 0;
  std::array<int, screenCount> frames{};
  const bool together = QTest::qWaitFor(
      [&] {
        frames = framesShown();
        const bool same = std::ranges::all_of(frames, [&frames](int frame) { return frame == frames[0]; });
        // A single mismatch sets the run back to zero, so the 30 matching grabs must follow one
        // another.
        inOneFrame = same && frames[0] > lateFrames && frames[0] < lastFrame ? inOneFrame + 1 : 0;
        // Reaching the clip's last frame also ends the wait, as no further grab could count. The
        // wait can thus succeed without a full run, which is why the count is checked again
        // afterwards.
        return inOneFrame == picturesInOneFrame || frames[0] >= lastFrame;
      },
      deadlineMs);
  EXPECT_TRUE(together && inOneFrame == picturesInOneFrame)
      << "frames shown: " << frames[0] << " " << frames[1] << " " << frames[2] << " " << frames[3];
}

}  // namespace
}  // namespace marvisto
