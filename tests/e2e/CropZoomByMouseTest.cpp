#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <sstream>

#include "EditorWindowRig.h"
#include "app/EditorSession.h"
#include "app/ExportCommand.h"
#include "app/ExportOptions.h"
#include "app/EditorWindow.h"
#include "app/MarkPanel.h"
#include "app/ScreenSet.h"
#include "marks/CuevaneController.h"
#include "model/Cuevane.h"
#include "platform/media/VideoFrameReader.h"
#include "platform/ui/Stage.h"
#include "playback/VideoPanelController.h"
#include "screens/ZoomCropAreaBorder.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

constexpr int deadlineMs = 20000;

// The editor in a real window through OpenGL, with one video on its first screen.
class CropZoomByMouse : public testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs the test command's X display";
  }

  EditorSession& OpenWithVideo(const std::string& video) {
    rig = std::make_unique<EditorWindowRig>();
    rig->session->Videos().SetVideo(video);
    EXPECT_TRUE(rig->WaitFor([&] { return rig->session->Videos().VideoReady(); }));
    return *rig->session;
  }

  std::unique_ptr<EditorWindowRig> rig;
};

// The crop-zoom mark made with the mouse in the real window: the frame lies over the first screen,
// a corner dragged inwards makes the area, and Enter adds the mark with that area.
TEST_F(CropZoomByMouse, ACornerDraggedInwardsBecomesTheMarksArea) {
  const std::string video = TestMedia::Video({.seconds = 10, .audio = false}).string();
  EditorSession& session = OpenWithVideo(video);
  QTest::mouseClick(session.GetMarkPanel().CropZoomButton(), Qt::LeftButton);
  ZoomCropAreaBorder& frame = session.CropFrame();
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame.isVisible() && frame.width() > 100; }, deadlineMs));
  const QRectF whole = frame.FrameRectPixels();
  EXPECT_NEAR(whole.width(), frame.width(), 1) << "the frame starts as the whole screen";
  EXPECT_EQ(QApplication::widgetAt(frame.mapToGlobal(frame.rect().center())), &frame) << "the frame is on top";

  // The bottom-right corner dragged a quarter of the way in, in small steps as a hand would.
  const QPoint corner = whole.bottomRight().toPoint() - QPoint(2, 2);
  const QPoint inwards = corner - QPoint(frame.width() / 4, frame.height() / 4);
  QTest::mousePress(&frame, Qt::LeftButton, {}, corner);
  for (int step = 1; step <= 10; ++step) {
    QTest::mouseMove(&frame, corner + (inwards - corner) * step / 10);
  }
  QTest::mouseRelease(&frame, Qt::LeftButton, {}, inwards);
  const QRectF cropped = frame.FrameRectPixels();
  EXPECT_NEAR(cropped.width(), whole.width() * 3 / 4, 3);
  EXPECT_NEAR(cropped.height(), whole.height() * 3 / 4, 3);
  EXPECT_EQ(cropped.topLeft(), whole.topLeft());

  QTest::keyClick(&session.Window(), Qt::Key_Return);
  const std::vector<MarkPtr> marks = session.Marks().cuevane()->GetMarks(video);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0]->Type(), MarkType::CropZoom);
  ASSERT_TRUE(marks[0]->Offsets());
  const std::vector<float>& offsets = *marks[0]->Offsets();
  // Top and left stay; the right and bottom edges moved in by a quarter of the screen.
  EXPECT_EQ(offsets[0], 0);
  EXPECT_LT(offsets[1], 0);
  EXPECT_GT(offsets[2], 0);
  EXPECT_EQ(offsets[3], 0);
  EXPECT_FALSE(frame.isVisible());
  // The add moves the playhead just past the mark, which then zooms the first screen to its area.
  EXPECT_TRUE(QTest::qWaitFor([&] { return session.Screens().VideoPanel1().localScale.x > 1.3F; }, deadlineMs));
}

// The first point of a grid over the area, a little inside its edges, that is not about this
// colour, with the colour it has; empty when there is none.
std::string OtherColourIn(const QImage& picture, const QRect& area, const QColor& colour) {
  const int tolerance = 40;
  for (int row = 1; row < 10; ++row) {
    for (int column = 1; column < 10; ++column) {
      const QColor seen = picture.pixelColor(area.x() + area.width() * column / 10, area.y() + area.height() * row / 10);
      if (std::abs(seen.red() - colour.red()) > tolerance || std::abs(seen.green() - colour.green()) > tolerance ||
          std::abs(seen.blue() - colour.blue()) > tolerance) {
        return "column " + std::to_string(column) + " row " + std::to_string(row) + ": " + seen.name().toStdString();
      }
    }
  }
  return {};
}

// A picture of four coloured quarters: the frame's bottom-left corner dragged to the middle keeps
// the screen's shape and frames the top-right quarter, whose green alone then fills the screen in
// the window and in the export.
TEST_F(CropZoomByMouse, AFrameOverOneQuarterFillsTheScreenWithItInTheWindowAndTheExport) {
  const std::string video = TestMedia::Quarters(4).string();
  EditorSession& session = OpenWithVideo(video);
  QTest::mouseClick(session.GetMarkPanel().CropZoomButton(), Qt::LeftButton);
  ZoomCropAreaBorder& frame = session.CropFrame();
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame.isVisible() && frame.width() > 100; }, deadlineMs));
  const QRectF whole = frame.FrameRectPixels();
  // A hand's path, a little off the diagonal to the middle: the frame keeps the screen's shape.
  const QPoint corner = whole.bottomLeft().toPoint() + QPoint(2, -2);
  const QPoint end = whole.center().toPoint() + QPoint(0, 8);
  QTest::mousePress(&frame, Qt::LeftButton, {}, corner);
  for (int step = 1; step <= 10; ++step) QTest::mouseMove(&frame, corner + (end - corner) * step / 10);
  QTest::mouseRelease(&frame, Qt::LeftButton, {}, end);
  const QRectF framed = frame.FrameRectPixels();
  EXPECT_NEAR(framed.width() / framed.height(), whole.width() / whole.height(), 0.01);
  EXPECT_NEAR(framed.left(), whole.center().x(), 8);
  EXPECT_NEAR(framed.bottom(), whole.center().y(), 8);
  EXPECT_EQ(framed.topRight(), whole.topRight());

  QTest::keyClick(&session.Window(), Qt::Key_Return);
  ASSERT_EQ(session.Marks().cuevane()->GetMarks(video).size(), 1u);
  ASSERT_TRUE(QTest::qWaitFor([&] { return session.Screens().VideoPanel1().localScale.x > 1.9F; }, deadlineMs));
  const QColor ffmpegGreen(0, 128, 0);
  Stage& stage = session.GetStage();
  const QRect area = stage.PixelsOf(session.Screens().VisibleArea()).toRect();
  QTest::qWaitFor([&] { return OtherColourIn(stage.Grab(), area, ffmpegGreen).empty(); }, deadlineMs);
  EXPECT_EQ(OtherColourIn(stage.Grab(), area, ffmpegGreen), "") << "the window";

  const std::string presentation = rig->scratch.File("quarters.cvn").string();
  ASSERT_TRUE(session.Marks().SaveCuevane(presentation));
  const std::string output = rig->scratch.File("quarters.mp4").string();
  std::ostringstream out, err;
  ASSERT_EQ(RunExportCommand({.file = presentation, .output = output, .width = 640, .height = 360}, out, err), 0)
      << err.str();
  VideoFrameReader exported(output);
  exported.ShowFrameAt(2000);
  QImage picture(640, 360, QImage::Format_RGB32);
  exported.DrawInto(picture, picture.rect());
  EXPECT_EQ(OtherColourIn(picture, picture.rect(), ffmpegGreen), "") << "the export";
}

}  // namespace
}  // namespace marvisto
