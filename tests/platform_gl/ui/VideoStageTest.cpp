#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <QTest>
#include <cstdlib>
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

// A 1600x900 visible area on a 320x180 stage, one screen per quadrant.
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

  DisplaySurface& AddScreen(Vector2 anchorMin) {
    auto& display = *screens.emplace_back(std::make_unique<DisplaySurface>("screen"));
    display.Transform().SetParent(&videoPanel);
    display.Transform().anchorMin = anchorMin;
    display.Transform().anchorMax = anchorMin + Vector2{0.5F, 0.5F};
    display.Transform().SetOffsetMin({0, 0});
    display.Transform().SetOffsetMax({0, 0});
    return display;
  }

  static bool OpenAt(MpvPlayer& player, double timeMs) {
    bool firstFrame = false;
    player.GetEvents().AddListener([&firstFrame](MediaPlayer&, MediaPlayerEvent event, int) {
      if (event == MediaPlayerEvent::FirstFrameReady) firstFrame = true;
    });
    player.OpenMedia(TestMedia::Video({.seconds = 3, .audio = false}).string());
    if (!QTest::qWaitFor([&firstFrame] { return firstFrame; }, deadlineMs)) return false;
    player.Seek(timeMs);
    return true;
  }

  RectTransform visibleArea{"visibleArea"};
  RectTransform videoPanel{"videoPanel1"};
  std::vector<std::unique_ptr<DisplaySurface>> screens;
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

  int frames = 0;
  stage->onFrameSwapped.AddListener([&frames] { ++frames; });
  stage->show();
  // The players' render contexts are made with the GL context, before they open media.
  ASSERT_TRUE(QTest::qWaitFor([&frames] { return frames > 0; }, deadlineMs));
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

}  // namespace
}  // namespace marvisto
