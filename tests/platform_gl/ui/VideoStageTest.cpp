#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QOpenGLContext>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/MpvPlayer.h"
#include "platform/ui/DisplaySurface.h"
#include "platform/ui/VideoStage.h"
#include "platform/ui/VideoTexture.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

// Generous: these wait for a real decoder on a possibly busy machine, they time nothing.
constexpr int deadlineMs = 15000;

class StillTexture : public VideoTexture {
 public:
  explicit StillTexture(QImage still) : still(std::move(still)) {}
  const std::string& Name() const override { return name; }
  MediaPlayer* Feed() const override { return nullptr; }
  const QImage& Still() const override { return still; }
  bool Released() const override { return false; }
  void Release() override {}

 private:
  std::string name = "still";
  QImage still;
};

QImage TopAndBottom(QColor top, QColor bottom) {
  QImage image(64, 36, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(0, 0, 64, 18, top);
  painter.fillRect(0, 18, 64, 18, bottom);
  return image;
}

bool Near(QColor actual, QColor expected) {
  return std::abs(actual.red() - expected.red()) <= 3 && std::abs(actual.green() - expected.green()) <= 3 &&
         std::abs(actual.blue() - expected.blue()) <= 3;
}

// The frame the fit cases show: one second into the 30 fps test clip.
constexpr int fitFrame = 30;

// Where a 16:9 picture must land on a stage whose aspect may differ from the visible area's.
struct FitCase {
  const char* name;
  QSize stageSize;
  Vector2 anchorMin;
  Vector2 anchorMax;
  bool mirrored;
  QRect picture;
};

const std::vector<FitCase> fitCases = {
    {"one screen, stage wider than the area", {400, 180}, {0, 0}, {1, 1}, false, {40, 0, 320, 180}},
    {"one screen, stage taller than the area", {320, 240}, {0, 0}, {1, 1}, false, {0, 30, 320, 180}},
    {"right of two side by side, letterboxed in its screen", {400, 180}, {0.5F, 0}, {1, 1}, false, {200, 45, 160, 90}},
    {"one screen mirrored", {400, 180}, {0, 0}, {1, 1}, true, {40, 0, 320, 180}},
    {"top right of a grid, mirrored", {320, 240}, {0.5F, 0.5F}, {1, 1}, true, {160, 30, 160, 90}},
};

struct Probe {
  QPoint at;
  bool lit;
  const char* what;
};

// Points just inside and just outside each edge, on parts of the frame whose look is known: the
// colour band at 13/16 of the height runs edge to edge, the frame code's third block is white at
// frame 30, and the bottom is a bright bar at 9/16 of the width.
std::vector<Probe> EdgeProbes(const QRect& picture, bool mirrored) {
  const auto across = [&](double share) {
    return picture.x() + static_cast<int>((mirrored ? 1 - share : share) * picture.width());
  };
  const int band = picture.y() + picture.height() * 13 / 16;
  const int codeBlock = across(2.5 / 16);
  const int brightBar = across(9.0 / 16);
  const int left = picture.x();
  const int right = picture.x() + picture.width();
  const int top = picture.y();
  const int bottom = picture.y() + picture.height();
  return {
      {{left + 2, band}, true, "band inside the left edge"},    {{left - 3, band}, false, "left of the picture"},
      {{right - 3, band}, true, "band inside the right edge"},  {{right + 2, band}, false, "right of the picture"},
      {{codeBlock, top + 2}, true, "code block under the top"}, {{codeBlock, top - 3}, false, "above the picture"},
      {{brightBar, bottom - 3}, true, "bar above the bottom"},  {{brightBar, bottom + 2}, false, "below the picture"}};
}

// What the grab gets wrong about a fit case; empty when the picture is where it belongs.
std::string FitMisses(const QImage& grab, const FitCase& fit) {
  std::string misses;
  QImage frame = grab.copy(fit.picture);
  if (fit.mirrored) frame = frame.mirrored(true, false);
  const int frameNumber = TestMedia::FrameNumberOf(frame);
  if (frameNumber != fitFrame) misses += "frame code reads " + std::to_string(frameNumber) + "; ";
  for (const Probe& probe : EdgeProbes(fit.picture, fit.mirrored)) {
    if (!grab.rect().contains(probe.at)) continue;
    const QColor colour = grab.pixelColor(probe.at);
    const int brightest = std::max({colour.red(), colour.green(), colour.blue()});
    if (probe.lit ? brightest >= 160 : brightest <= 40) continue;
    misses += std::string(probe.what) + " at " + std::to_string(probe.at.x()) + "," + std::to_string(probe.at.y()) +
              " is " + colour.name().toStdString() + "; ";
  }
  return misses;
}

// A 1600x900 visible area on a 320x180 stage; screens take a quadrant unless placed otherwise.
class VideoStageTest : public testing::Test {
 protected:
  void SetUp() override {
    // The GL widget cannot run on the headless platform: only on the test command's X display.
    if (qEnvironmentVariableIsEmpty("MARVISTO_TEST_DISPLAY") || QGuiApplication::platformName() != "xcb") {
      GTEST_SKIP() << "needs the X display the test command provides";
    }
    visibleArea.SetRootRect({-800, -450, 1600, 900});
    videoPanel.SetParent(&visibleArea);
    videoPanel.FillParent();
    stage = std::make_unique<VideoStage>();
    stage->SetRoot(&visibleArea);
    stage->resize(320, 180);
  }

  // A quarter of the area, from this lower-left anchor.
  DisplaySurface& AddScreen(Vector2 anchorMin) {
    auto& display = *screens.emplace_back(std::make_unique<DisplaySurface>("screen"));
    display.Transform().SetParent(&videoPanel);
    Place(display, anchorMin, anchorMin + Vector2{0.5F, 0.5F});
    return display;
  }

  static void Place(DisplaySurface& display, Vector2 anchorMin, Vector2 anchorMax) {
    display.Transform().anchorMin = anchorMin;
    display.Transform().anchorMax = anchorMax;
    display.Transform().SetOffsetMin({0, 0});
    display.Transform().SetOffsetMax({0, 0});
  }

  // The players' render contexts are made with the GL context, before they open media.
  bool ShowAndWaitForAFrame() {
    int frames = 0;
    const engine::ListenerId counting = stage->onFrameSwapped.AddListener([&frames] { ++frames; });
    stage->show();
    stage->window()->show();
    const bool shown = QTest::qWaitFor([&frames] { return frames > 0; }, deadlineMs);
    stage->onFrameSwapped.RemoveListener(counting);
    return shown;
  }

  // One screen over the whole stage, showing frame 30 of the player's media.
  bool ShowFrame30OnOneScreen(MpvPlayer& player) {
    DisplaySurface& screen = AddScreen({0, 0});
    Place(screen, {0, 0}, {1, 1});
    screen.SetPlayer(&player);
    stage->AddDisplay(&screen);
    return ShowAndWaitForAFrame() && OpenAt(player, 1000) && WaitsForFrame(30);
  }

  // Into another window, which gives the stage a new GL context, as a lost context does.
  void MoveStageInto(QWidget& window) {
    window.resize(320, 180);
    stage->setParent(&window);
    window.show();
    stage->show();
  }

  testing::AssertionResult WaitsForFrame(int frame) {
    int shown = -1;
    const bool seen = QTest::qWaitFor(
        [&] {
          shown = TestMedia::FrameNumberOf(stage->Grab().copy(0, 0, 320, 180));
          return shown == frame;
        },
        deadlineMs);
    if (seen) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the stage shows frame " << shown;
  }

  static bool OpenAt(MpvPlayer& player, double timeMs) {
    bool firstFrame = false;
    const engine::ListenerId listener =
        player.GetEvents().AddListener([&firstFrame](MediaPlayer&, MediaPlayerEvent event, int) {
          if (event == MediaPlayerEvent::FirstFrameReady) firstFrame = true;
        });
    player.OpenMedia(TestMedia::Video({.seconds = 3, .audio = false}).string());
    const bool opened = QTest::qWaitFor([&firstFrame] { return firstFrame; }, deadlineMs);
    player.GetEvents().RemoveListener(listener);
    if (!opened) return false;
    player.Seek(timeMs);
    return true;
  }

  RectTransform visibleArea{"visibleArea"};
  RectTransform videoPanel{"videoPanel1"};
  std::vector<std::unique_ptr<DisplaySurface>> screens;
  // A window with other widgets to hold the stage; it goes after the stage.
  QWidget window;
  // Declared last: it goes first, before the screens it draws.
  std::unique_ptr<VideoStage> stage;
};

TEST_F(VideoStageTest, TwoPlayersAStillAndAMirroredScreenAreComposed) {
  MpvPlayer first({.audio = false});
  MpvPlayer second({.audio = false});
  StillTexture still(TopAndBottom(Qt::red, Qt::blue));
  DisplaySurface& left = AddScreen({0, 0.5F});
  DisplaySurface& right = AddScreen({0.5F, 0.5F});
  DisplaySurface& bottom = AddScreen({0, 0});
  left.SetPlayer(&first);
  right.SetPlayer(&second);
  right.Transform().rotationY = 180;
  bottom.SetTexture(&still);
  for (DisplaySurface* display : {&left, &right, &bottom}) stage->AddDisplay(display);

  ASSERT_TRUE(ShowAndWaitForAFrame());
  ASSERT_TRUE(OpenAt(first, 1000));
  ASSERT_TRUE(OpenAt(second, 1500));

  QImage picture;
  const auto leftFrame = [&picture] { return TestMedia::FrameNumberOf(picture.copy(0, 0, 160, 90)); };
  const auto rightFrame = [&picture] {
    return TestMedia::FrameNumberOf(picture.copy(160, 0, 160, 90).mirrored(true, false));
  };
  const bool shown = QTest::qWaitFor(
      [&] {
        picture = stage->Grab();
        return leftFrame() == 30 && rightFrame() == 45;
      },
      deadlineMs);
  ASSERT_TRUE(shown) << "frames " << leftFrame() << " and " << rightFrame();
  EXPECT_TRUE(Near(picture.pixelColor(80, 100), Qt::red));
  EXPECT_TRUE(Near(picture.pixelColor(80, 170), Qt::blue));
  EXPECT_TRUE(Near(picture.pixelColor(240, 135), Qt::black));
}

TEST_F(VideoStageTest, AVideoIsFittedCentredIntoItsScreenWhateverTheStagesAspect) {
  MpvPlayer player({.audio = false});
  DisplaySurface& screen = AddScreen({0, 0});
  screen.SetPlayer(&player);
  stage->AddDisplay(&screen);
  ASSERT_TRUE(ShowAndWaitForAFrame());
  ASSERT_TRUE(OpenAt(player, 1000));

  for (const FitCase& fit : fitCases) {
    SCOPED_TRACE(fit.name);
    Place(screen, fit.anchorMin, fit.anchorMax);
    screen.Transform().rotationY = fit.mirrored ? 180 : 0;
    stage->resize(fit.stageSize);
    std::string misses;
    // The misses are the verdict, reported below; waiting only gives the picture time to settle.
    (void)QTest::qWaitFor(
        [&] {
          misses = FitMisses(stage->Grab(), fit);
          return misses.empty();
        },
        deadlineMs);
    EXPECT_EQ(misses, "");
  }
}

// A repaint recomposes the whole window: paused screens are drawn again only when their picture
// would change, while the frame times go on for the engine.
TEST_F(VideoStageTest, PausedScreensAreDrawnAgainOnlyWhenTheirPictureChanges) {
  MpvPlayer player({.audio = false});
  StillTexture still(TopAndBottom(Qt::red, Qt::blue));
  StillTexture otherStill(TopAndBottom(Qt::green, Qt::blue));
  DisplaySurface& video = AddScreen({0, 0.5F});
  DisplaySurface& picture = AddScreen({0.5F, 0.5F});
  video.SetPlayer(&player);
  picture.SetTexture(&still);
  for (DisplaySurface* display : {&video, &picture}) stage->AddDisplay(display);
  ASSERT_TRUE(ShowAndWaitForAFrame());
  ASSERT_TRUE(OpenAt(player, 1000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return TestMedia::FrameNumberOf(stage->Grab().copy(0, 0, 160, 90)) == 30; },
                              deadlineMs));

  int pictures = 0;
  int framesSincePicture = 0;
  stage->onFrameSwapped.AddListener([&] {
    ++pictures;
    framesSincePicture = -1;
  });
  stage->onFrame.AddListener([&framesSincePicture] { ++framesSincePicture; });
  // A seek may bring mpv's frame and then a redraw of it: what counts is that the drawing stops.
  const auto fallsQuiet = [&framesSincePicture] {
    return QTest::qWaitFor([&framesSincePicture] { return framesSincePicture >= 30; }, deadlineMs);
  };
  EXPECT_TRUE(fallsQuiet());

  struct Change {
    const char* name;
    std::function<void()> make;
  };
  const std::vector<Change> changes = {
      {"a new frame of a seek", [&] { player.Seek(2000); }},
      {"a screen moved", [&] { Place(video, {0, 0}, {0.5F, 0.5F}); }},
      {"a screen's opacity", [&] { video.SetAlpha(0.5F); }},
      {"another still", [&] { picture.SetTexture(&otherStill); }},
      {"a screen taken off the stage", [&] { stage->RemoveDisplay(&picture); }},
      {"a screen's media closed", [&] { player.CloseMedia(); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    pictures = 0;
    change.make();
    EXPECT_TRUE(QTest::qWaitFor([&pictures] { return pictures > 0; }, deadlineMs));
    EXPECT_TRUE(fallsQuiet());
  }
}

// The stage clears only what no opaque screen covers: a screen that shrinks to an edge between
// pixels leaves nothing of its earlier picture there.
TEST_F(VideoStageTest, AScreenThatShrinksLeavesNothingOfItsEarlierPicture) {
  MpvPlayer player({.audio = false});
  stage->resize(321, 180);
  ASSERT_TRUE(ShowFrame30OnOneScreen(player));
  Place(*screens.front(), {0, 0}, {0.5F, 1});

  // The left half is 160.5 pixels wide: its video is letterboxed to the middle rows, and above
  // them columns 160 and 161 are bar or cleared, never the video that filled the stage before.
  // On the screen: the back buffer keeps what it held, a grab draws into a new framebuffer.
  const auto leftovers = [this] {
    const QPoint corner = stage->mapToGlobal(QPoint(0, 0));
    const QImage picture = stage->screen()->grabWindow(0, corner.x(), corner.y(), 321, 180).toImage();
    std::string found;
    for (int x : {159, 160, 161, 162}) {
      for (int y = 0; y < 40; ++y) {
        const QColor colour = picture.pixelColor(x, y);
        if (std::max({colour.red(), colour.green(), colour.blue()}) > 40) {
          found += std::to_string(x) + "," + std::to_string(y) + " " + colour.name().toStdString() + "; ";
        }
      }
    }
    return found;
  };
  std::string found;
  // The verdict is below; waiting only lets the new layout be drawn.
  (void)QTest::qWaitFor(
      [&] {
        found = leftovers();
        return found.empty();
      },
      deadlineMs);
  EXPECT_EQ(found, "");
}

// Counts the repaints a widget asks of its window.
class UpdateRequests : public QObject {
 public:
  explicit UpdateRequests(QWidget& window) : window(window) { window.installEventFilter(this); }
  ~UpdateRequests() override { window.removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window && event->type() == QEvent::UpdateRequest) ++count;
    return false;
  }

 private:
  QWidget& window;
};

// The stage draws into a native window of its own: playing video swaps that alone, and the
// window around it is not composed again for each picture.
TEST_F(VideoStageTest, PicturesOfPlayingVideoLeaveTheWindowAroundTheStageAlone) {
  QLabel beside(QStringLiteral("beside the stage"), &window);
  window.resize(320, 220);
  stage->setParent(&window);
  stage->move(0, 40);
  MpvPlayer player({.audio = false});
  ASSERT_TRUE(ShowFrame30OnOneScreen(player));
  // Whatever the window still had to lay out and paint after showing.
  QTest::qWait(200);

  UpdateRequests windowUpdates(window);
  int pictures = 0;
  stage->onFrameSwapped.AddListener([&pictures] { ++pictures; });
  player.Play();
  ASSERT_TRUE(QTest::qWaitFor([&pictures] { return pictures >= 15; }, deadlineMs));

  EXPECT_EQ(windowUpdates.count, 0);
}

// What the native window covers, the widgets over the stage, the stage draws over the screens:
// a see-through one, as the full-screen click catcher, lets the picture through; once a widget
// goes, the picture under it shows again.
TEST_F(VideoStageTest, WidgetsOverTheStageAreDrawnOverTheScreens) {
  window.resize(320, 180);
  stage->setParent(&window);
  QWidget seeThrough(&window);
  seeThrough.setGeometry(0, 0, 320, 180);
  QLabel over(&window);
  over.setStyleSheet(QStringLiteral("background: rgb(255, 0, 255);"));
  over.setGeometry(200, 20, 60, 40);
  over.raise();
  MpvPlayer player({.audio = false});
  ASSERT_TRUE(ShowFrame30OnOneScreen(player));

  const auto onScreen = [this](QPoint at) {
    const QPoint global = window.mapToGlobal(at);
    return window.screen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixelColor(0, 0);
  };
  const QPoint underLabel(230, 40);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Near(onScreen(underLabel), QColor(255, 0, 255)); }, deadlineMs))
      << onScreen(underLabel).name().toStdString();
  const QPoint besideLabel(60, 120);
  const QImage grab = stage->Grab();
  EXPECT_TRUE(Near(onScreen(besideLabel), grab.pixelColor(besideLabel)))
      << onScreen(besideLabel).name().toStdString() << " where the picture is "
      << grab.pixelColor(besideLabel).name().toStdString();
  const QColor picture = grab.pixelColor(underLabel);
  over.hide();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Near(onScreen(underLabel), picture); }, deadlineMs))
      << onScreen(underLabel).name().toStdString() << " where the picture is " << picture.name().toStdString();
}

// A native window of its own keeps its GL context when the stage moves into another window, as
// into the full-screen one: the players' pictures are not made again.
TEST_F(VideoStageTest, TheGlContextStaysWhenTheStageMovesIntoAnotherWindow) {
  MpvPlayer player({.audio = false});
  ASSERT_TRUE(ShowFrame30OnOneScreen(player));
  const QPointer<QOpenGLContext> before = stage->Context();
  ASSERT_TRUE(before);

  QWidget otherWindow;
  MoveStageInto(otherWindow);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&otherWindow));
  player.Seek(2000);

  EXPECT_TRUE(WaitsForFrame(60));
  EXPECT_TRUE(before);
  EXPECT_EQ(stage->Context(), before.data());
  stage->setParent(nullptr);
}

// Moving the stage to another window used to give it a new GL context, as a lost context does:
// either way its pictures come back.
TEST_F(VideoStageTest, PicturesComeBackWithANewGlContextWhileTheMediaStaysOpen) {
  MpvPlayer player({.audio = false});
  ASSERT_TRUE(ShowFrame30OnOneScreen(player));

  QWidget otherWindow;
  MoveStageInto(otherWindow);
  player.Seek(2000);

  EXPECT_TRUE(WaitsForFrame(60));
  // The stage goes before the window that holds it now.
  stage->setParent(nullptr);
}

// The demo closes the first screen's media and moves the stage to the full-screen window at once;
// its own media opens on the new context a few frames later.
TEST_F(VideoStageTest, MediaOpenedAfterTheMoveToANewGlContextShowsItsPicture) {
  MpvPlayer player({.audio = false});
  ASSERT_TRUE(ShowFrame30OnOneScreen(player));

  player.CloseMedia();
  QWidget otherWindow;
  MoveStageInto(otherWindow);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&otherWindow));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !stage->Grab().isNull(); }, deadlineMs));
  ASSERT_TRUE(OpenAt(player, 2000));

  EXPECT_TRUE(WaitsForFrame(60));
  stage->setParent(nullptr);
}

// A leap as the mark engine makes one: on the tick before a picture, once the player's time has
// passed the cut, the player seeks. The frame that holds the cut's time is the last one shown
// before the leap, and the target's frame the first after it.
TEST_F(VideoStageTest, TheLastFrameBeforeALeapIsTheOneThatHoldsTheCutsTime) {
  struct Leap {
    const char* name;
    int cutFrame;
    int targetFrame;
  };
  const std::vector<Leap> leaps = {{"a jump forward", 20, 60}, {"a loop back", 40, 10}};
  for (const Leap& leap : leaps) {
    SCOPED_TRACE(leap.name);
    MpvPlayer player({.audio = false});
    ASSERT_TRUE(ShowFrame30OnOneScreen(player));
    const double cutMs = leap.cutFrame * 1000.0 / 30;
    player.Seek(cutMs - 500);
    ASSERT_TRUE(WaitsForFrame(leap.cutFrame - 15));
    std::vector<int> shown;
    const engine::ListenerId recording = stage->onFrameSwapped.AddListener([&] {
      // The screens composed from the pictures just shown, without taking another frame.
      const int frame = TestMedia::FrameNumberOf(stage->Grab().copy(0, 0, 320, 180));
      if (shown.empty() || shown.back() != frame) shown.push_back(frame);
    });
    bool leapt = false;
    const engine::ListenerId engine = stage->onFrame.AddListener([&] {
      if (leapt || player.CurrentTimeMs() <= cutMs) return;
      leapt = true;
      player.SetNextCutMs(std::nullopt);
      player.Seek(leap.targetFrame * 1000.0 / 30);
    });
    player.SetNextCutMs(cutMs);
    player.Play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return leapt && std::ranges::count(shown, leap.targetFrame + 2) > 0; },
                                deadlineMs));
    stage->onFrame.RemoveListener(engine);
    stage->onFrameSwapped.RemoveListener(recording);
    player.Pause();
    // Playing steps by a frame, or a few where frames are dropped.
    const auto turn =
        std::ranges::adjacent_find(shown, [](int before, int after) { return after < before || after > before + 5; });
    ASSERT_NE(turn, shown.end()) << "no leap seen";
    EXPECT_EQ(*turn, leap.cutFrame);
    EXPECT_EQ(*(turn + 1), leap.targetFrame);
    stage->RemoveDisplay(screens.back().get());
  }
}

}  // namespace
}  // namespace marvisto
