#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

#include "app/EditorSession.h"
#include "app/EditorWindow.h"
#include "app/MarkPanel.h"
#include "app/ScreenSet.h"
#include "marks/CuevaneController.h"
#include "model/Cuevane.h"
#include "playback/VideoPanelController.h"
#include "screens/ZoomCropAreaBorder.h"
#include "support/ScratchFolder.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

constexpr int deadlineMs = 20000;

// The crop-zoom mark made with the mouse in the real window: the frame lies over the first screen,
// a corner dragged inwards makes the area, and Enter adds the mark with that area.
TEST(CropZoomByMouse, ACornerDraggedInwardsBecomesTheMarksArea) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs the test command's X display";
  ScratchFolder scratch;
  const std::string video = TestMedia::Video({.seconds = 10, .audio = false}).string();
  EditorSession session({.stage = EditorSession::StageKind::OpenGl,
                         .players = {.audio = false},
                         .persistentDataFolder = scratch.Path()});
  session.Window().resize(1280, 860);
  session.Window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&session.Window()));
  session.Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&session.Window()));
  session.Videos().SetVideo(video);
  ASSERT_TRUE(QTest::qWaitFor([&] { return session.Videos().VideoReady(); }, deadlineMs));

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

}  // namespace
}  // namespace marvisto
