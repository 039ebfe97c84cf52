#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <array>

#include "platform/ui/CanvasScaler.h"
#include "screens/CropAndZoomHandler.h"
#include "screens/PlatformCanvasScaler.h"
#include "screens/ZoomCropAreaBorder.h"

namespace marvisto {
namespace {

// The 1600 x 900 mask shown at 800 x 450 pixels on a canvas of that size, the frame inset 100 units
// on every side, so its edges are at 50 and 750 px across and 50 and 400 px down.
class ZoomCropAreaBorderTest : public ::testing::Test {
 protected:
  ZoomCropAreaBorderTest() {
    mask.SetRootRect({-800, -450, 1600, 900});
    stage.resize(800, 450);
    canvas.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {PlatformCanvasScaler::referenceWidth, PlatformCanvasScaler::referenceHeight};
    handler.mainCanvas = &canvas;
    handler.SetOffsets(std::array<float, 4>{-100, -100, 100, 100});
    border.resize(800, 450);
    border.show();
  }

  void Send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, at, border.mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(&border, &event);
  }
  void Hover(QPointF at) { Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
  void Press(QPointF at) { Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
  void DragTo(QPointF at) { Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
  // Shift frees a handle from the screen's shape.
  void ShiftDragTo(QPointF at) { Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier); }
  void Release(QPointF at) { Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }

  QWidget stage;
  CanvasScaler canvas{stage};
  RectTransform mask{"videoPanelMask"};
  CropAndZoomHandler handler{mask};
  ZoomCropAreaBorder border{handler};
};

TEST_F(ZoomCropAreaBorderTest, EachPartShowsItsCursor) {
  const std::vector<std::pair<QPointF, Qt::CursorShape>> table{
      {{400, 225}, Qt::SizeAllCursor}, {{50, 50}, Qt::SizeFDiagCursor}, {{751, 401}, Qt::SizeFDiagCursor},
      {{750, 50}, Qt::SizeBDiagCursor}, {{48, 400}, Qt::SizeBDiagCursor}, {{400, 52}, Qt::SizeVerCursor},
      {{400, 400}, Qt::SizeVerCursor}, {{50, 225}, Qt::SizeHorCursor},  {{747, 225}, Qt::SizeHorCursor},
      {{10, 10}, Qt::ArrowCursor}};
  for (const auto& [at, shape] : table) {
    Hover(at);
    EXPECT_EQ(border.cursor().shape(), shape) << at.x() << "," << at.y();
  }
}

// Read from the canvas when asked: a drag right after the window grew is not converted by the old size.
TEST_F(ZoomCropAreaBorderTest, TheCanvasScaleFollowsTheCanvasAtOnce) {
  EXPECT_FLOAT_EQ(handler.CanvasScale(), 0.5F);
  EXPECT_EQ(border.FrameRectPixels(), QRectF(50, 50, 700, 350));
  stage.resize(1600, 900);
  border.resize(1600, 900);
  EXPECT_FLOAT_EQ(handler.CanvasScale(), 1);
  EXPECT_EQ(border.FrameRectPixels(), QRectF(100, 100, 1400, 700));
  Press({1499, 799});
  ShiftDragTo({1399, 699});
  Release({1399, 699});
  EXPECT_EQ(handler.Offsets(), (std::array<float, 4>{-100, -200, 200, 100}));
}

TEST_F(ZoomCropAreaBorderTest, BodyDragFollowsThePointerAndKeepsMovingOverAHandle) {
  Press({740, 225});
  DragTo({790, 225});
  EXPECT_EQ(handler.Offsets(), (std::array<float, 4>{-100, 0, 100, 200}));
  // Past the mask: undone, and the pointer is now over the east side.
  DragTo({798, 225});
  EXPECT_EQ(border.PartAt({798, 225}), CropFramePart::EastSide);
  DragTo({788, 225});
  EXPECT_EQ(handler.Offsets(), (std::array<float, 4>{-100, -20, 100, 180}));
  EXPECT_EQ(border.cursor().shape(), Qt::SizeAllCursor);
  Release({788, 225});
  EXPECT_FALSE(handler.IsDragging());
  EXPECT_EQ(border.cursor().shape(), Qt::SizeHorCursor);
}

TEST_F(ZoomCropAreaBorderTest, CornerDragSizesAndAPressOutsideDoesNothing) {
  Press({750, 400});
  ShiftDragTo({700, 375});
  Release({700, 375});
  EXPECT_EQ(handler.Offsets(), (std::array<float, 4>{-100, -200, 150, 100}));
  Press({5, 5});
  DragTo({100, 100});
  Release({100, 100});
  EXPECT_EQ(handler.Offsets(), (std::array<float, 4>{-100, -200, 150, 100}));
}

// The inset 2:1 frame takes the screen's 16:9 at the first step without Shift.
TEST_F(ZoomCropAreaBorderTest, WithoutShiftACornerDragKeepsTheScreensShape) {
  Press({750, 400});
  DragTo({700, 375});
  Release({700, 375});
  const QRectF frame = border.FrameRectPixels();
  EXPECT_NEAR(frame.width() / frame.height(), 16.0 / 9, 0.01);
  EXPECT_EQ(frame.topLeft(), QPointF(50, 50));
}

}  // namespace
}  // namespace marvisto
