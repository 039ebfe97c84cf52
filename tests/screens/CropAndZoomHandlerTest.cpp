/*
 * Checks the crop frame that is dragged over the video mask: moving it by its body, sizing it by
 * its eight handles, its limits, and the placing of offsets that come from outside. The tests feed
 * pointer pixels through begin, drag and end, then read the frame back as top, right, bottom and
 * left offsets. Top and right offsets are zero or negative and bottom and left ones zero or
 * positive while the frame lies inside the mask. Handles keep the screen's shape unless Shift is
 * held, so most handle tests hold it to look at one edge at a time.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/CanvasScaler.h"
#include "screens/CropAndZoomHandler.h"
#include "screens/PlatformCanvasScaler.h"

namespace marvisto {
namespace {

// A 1600 x 900 mask on an 800 x 450 canvas scaled with its size: a pixel is two layout units, and
// pixels grow downwards.
class CropAndZoomHandlerTest : public ::testing::Test {
 protected:
  CropAndZoomHandlerTest() {
    mask.SetRootRect({-800, -450, 1600, 900});
    canvasWidget.resize(800, 450);
    canvas.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {PlatformCanvasScaler::referenceWidth, PlatformCanvasScaler::referenceHeight};
    handler.mainCanvas = &canvas;
  }

  using Offsets = std::array<float, 4>;

  // Drags from one pixel to the next through every point given; with Shift held a handle leaves
  // the screen's shape.
  void Drag(CropFramePart part, std::vector<Vector2> pixels, bool shiftHeld = false) {
    // At least one point is needed, since the first one begins the drag. It moves nothing by
    // itself; only the points after it are steps.
    handler.OnBeginDrag(pixels.front(), part);
    for (std::size_t i = 1; i < pixels.size(); ++i) handler.OnDrag(pixels[i], shiftHeld);
    handler.OnEndDrag();
  }
  void FreeDrag(CropFramePart part, std::vector<Vector2> pixels) { Drag(part, std::move(pixels), true); }

  void Inset(Offsets offsets) { handler.SetOffsets(offsets); }

  QWidget canvasWidget;
  CanvasScaler canvas{canvasWidget};
  RectTransform mask{"videoPanelMask"};
  CropAndZoomHandler handler{mask};
};

TEST_F(CropAndZoomHandlerTest, WholeMaskAndAnInsetFrameGiveTheirOffsets) {
  EXPECT_EQ(handler.Offsets(), (Offsets{0, 0, 0, 0}));
  // The maximum is the right and top corner and the minimum the left and bottom one, so x and y
  // here end up as the second and first offset, and below as the fourth and third.
  handler.cropAreaBorder.SetOffsetMax({-200, -100});
  handler.cropAreaBorder.SetOffsetMin({200, 100});
  EXPECT_EQ(handler.Offsets(), (Offsets{-100, -200, 100, 200}));
  handler.ResetOffsets();
  EXPECT_EQ(handler.Offsets(), (Offsets{0, 0, 0, 0}));
}

TEST_F(CropAndZoomHandlerTest, BodyDragMovesByThePointerInLayoutUnits) {
  Inset({-100, -200, 100, 200});
  Drag(CropFramePart::Body, {{300, 200}, {310, 200}, {310, 190}});
  // 10 px right is 20 units right; 10 px up is 20 units up.
  EXPECT_EQ(handler.Offsets(), (Offsets{-80, -180, 120, 220}));
  // 1600 - 220 - 180 is still 1200, so the body drag moved the frame without sizing it.
  EXPECT_EQ(handler.FrameRect().width, 1200);
}

TEST_F(CropAndZoomHandlerTest, BodyDraggedPastAnEdgeStopsAtTheLastStepInside) {
  Inset({-100, -200, 100, 200});
  Drag(CropFramePart::Body, {{300, 200}, {260, 200}, {220, 200}, {180, 200}});
  // Each step is 80 units left; the third would put the left edge 40 units outside the mask.
  EXPECT_EQ(handler.Offsets(), (Offsets{-100, -360, 100, 40}));
}

TEST_F(CropAndZoomHandlerTest, ALimitBreakingStepIsUndoneWholeIncludingTheOtherAxis) {
  Inset({-100, -200, 100, 200});
  // The second step's 590 px would leave the frame no width; its harmless vertical part goes too.
  FreeDrag(CropFramePart::NWCorner, {{100, 50}, {110, 60}, {700, 70}});
  // The first step took the left offset from 100's neighbour 200 to 220 and the top from -100 to
  // -120. The refused step would have taken the top on to -140, which the frame's height allows,
  // so -120 shows that a step is taken whole or not at all.
  EXPECT_EQ(handler.Offsets(), (Offsets{-120, -200, 100, 220}));
}

TEST_F(CropAndZoomHandlerTest, FrameNeverShrinksBelowTheMinimum) {
  // The first step is 780 px, or 1560 units, and leaves a width of 40, which is accepted. The next
  // 10 px would leave 20 and are refused.
  FreeDrag(CropFramePart::EastSide, {{800, 200}, {20, 200}, {10, 200}});
  EXPECT_EQ(handler.Offsets()[1], -1560);
  EXPECT_EQ(handler.FrameRect().width, 40);
  // 420 px are 840 units and leave a height of 60.
  FreeDrag(CropFramePart::SouthSide, {{400, 450}, {400, 30}});
  EXPECT_EQ(handler.Offsets()[2], 840);
  // Another 15 px would leave a height of 30, so this step is refused and the offset stays.
  FreeDrag(CropFramePart::SouthSide, {{400, 30}, {400, 15}});
  EXPECT_EQ(handler.Offsets()[2], 840);
}

struct HandleCase {
  CropFramePart part;
  std::array<float, 4> offsets;
};

class CropHandleTest : public CropAndZoomHandlerTest, public ::testing::WithParamInterface<HandleCase> {};

// From an inset of 100 on every side, each handle is dragged 10 px right and 10 px down.
TEST_P(CropHandleTest, HandleMovesOnlyItsEdges) {
  Inset({-100, -100, 100, 100});
  FreeDrag(GetParam().part, {{100, 100}, {110, 110}});
  EXPECT_EQ(handler.Offsets(), GetParam().offsets);
}

// 10 px are 20 units. A left or right edge that moves right gains 20, and a top or bottom edge
// that moves down loses 20. The north-west corner so takes the left from 100 to 120 and the top
// from -100 to -120, while the other two offsets keep their 100.
INSTANTIATE_TEST_SUITE_P(Handles, CropHandleTest,
                         ::testing::Values(HandleCase{CropFramePart::NWCorner, {-120, -100, 100, 120}},
                                           HandleCase{CropFramePart::NECorner, {-120, -80, 100, 100}},
                                           HandleCase{CropFramePart::SWCorner, {-100, -100, 80, 120}},
                                           HandleCase{CropFramePart::SECorner, {-100, -80, 80, 100}},
                                           HandleCase{CropFramePart::NorthSide, {-120, -100, 100, 100}},
                                           HandleCase{CropFramePart::SouthSide, {-100, -100, 80, 100}},
                                           HandleCase{CropFramePart::WestSide, {-100, -100, 100, 120}},
                                           HandleCase{CropFramePart::EastSide, {-100, -80, 100, 100}}));

struct ShapedCase {
  std::string name;
  CropFramePart part;
  std::vector<Vector2> pixels;
  std::array<float, 4> offsets;
};

class CropShapeTest : public CropAndZoomHandlerTest, public ::testing::WithParamInterface<ShapedCase> {};

// From the whole 16:9 mask, each handle dragged inwards keeps the frame 16:9; the edges opposite
// the handle stay, and a side's neighbours share the change.
TEST_P(CropShapeTest, AHandleKeepsTheScreensShape) {
  Drag(GetParam().part, GetParam().pixels);
  for (std::size_t edge = 0; edge < 4; ++edge) {
    // The expected values include thirds and rounded decimals, so they are compared with a
    // tolerance.
    EXPECT_NEAR(handler.Offsets()[edge], GetParam().offsets[edge], 0.01) << edge;
  }
  const Rect frame = handler.FrameRect();
  EXPECT_FLOAT_EQ(frame.width / frame.height, 16.0F / 9);
}

// For the west side, 800/3 px are 533.3 units, leaving a width of 1066.7 and so a height of 600;
// the 300 units lost are split into 150 above and below. For the north side, 180 units leave a
// height of 720 and a width of 1280, which takes 160 off either side. The last case projects 1560
// x 720 onto the 16:9 diagonal: (1560 x 16 + 720 x 9) / 337 is 93.29, giving 1492.7 x 839.6.
INSTANTIATE_TEST_SUITE_P(
    Handles, CropShapeTest,
    ::testing::Values(
        // The left edge to the right third: two thirds of the height stay, centred.
        ShapedCase{"WestSide", CropFramePart::WestSide, {{0, 225}, {800.0F / 3, 225}}, {-150, 0, 150, 1600.0F / 3}},
        ShapedCase{"NorthSide", CropFramePart::NorthSide, {{400, 0}, {400, 90}}, {-180, -160, 0, 160}},
        ShapedCase{"SECornerAlongTheDiagonal", CropFramePart::SECorner, {{800, 450}, {640, 360}}, {0, -320, 180, 0}},
        // Off the diagonal the corner goes to the nearest point on it: 1560 x 720 asked, 1492.7 wide.
        ShapedCase{"NWCornerOffTheDiagonal", CropFramePart::NWCorner, {{0, 0}, {20, 90}}, {-60.356F, 0, 0, 107.30F}}),
    [](const ::testing::TestParamInfo<ShapedCase>& info) { return info.param.name; });

TEST_F(CropAndZoomHandlerTest, ShiftFreesAHandleFromTheShape) {
  Drag(CropFramePart::WestSide, {{0, 225}, {100, 225}}, true);
  // Only the left edge moved. With the shape kept, the top and bottom would have come in as well.
  EXPECT_EQ(handler.Offsets(), (Offsets{0, 0, 0, 200}));
}

TEST_F(CropAndZoomHandlerTest, PointerAtZeroIsARealPosition) {
  Inset({-100, -100, 100, 100});
  // The drag begins at (0, 0), which must not be taken for a missing position: all of the 20 px
  // count, moving the left offset from 100 to 140.
  FreeDrag(CropFramePart::WestSide, {{0, 0}, {20, 0}});
  EXPECT_EQ(handler.Offsets()[3], 140);
  FreeDrag(CropFramePart::NorthSide, {{30, 0}, {0, 10}});
  // The pointer also went 30 px to the left, but a top handle follows only the 10 px downwards.
  EXPECT_EQ(handler.Offsets()[0], -120);
}

TEST_F(CropAndZoomHandlerTest, DragKeepsThePartItBeganOn) {
  Inset({-100, -100, 100, 100});
  handler.OnBeginDrag({400, 200}, CropFramePart::Body);
  handler.OnDrag({410, 200});
  EXPECT_EQ(handler.DraggingObject(), CropFramePart::Body);
  handler.OnDrag({420, 200});
  handler.OnEndDrag();
  // Both 10 px steps count, 40 units in all: the left goes from 100 to 140 and the right from -100
  // to -60, with the top and bottom untouched.
  EXPECT_EQ(handler.Offsets(), (Offsets{-100, -60, 100, 140}));
  EXPECT_FALSE(handler.IsDragging());
}

TEST_F(CropAndZoomHandlerTest, NothingMovesBeforeADragBegins) {
  Inset({-100, -100, 100, 100});
  // Neither a direct sizing call nor a drag event may move the frame without a begin, as there is
  // no earlier point to measure from.
  handler.SizeCropArea({0, 0});
  handler.OnDrag({50, 50});
  EXPECT_EQ(handler.Offsets(), (Offsets{-100, -100, 100, 100}));
}

TEST(CropPointerTypeTest, PartsHaveTheirNamesAndPointerTypes) {
  const std::vector<std::pair<const char*, CropPointerType>> table{
      {"Zoom Mark Crop Area", CropPointerType::Move}, {"NW Corner", CropPointerType::DiagonalNwSe},
      {"SE Corner", CropPointerType::DiagonalNwSe},   {"NE Corner", CropPointerType::DiagonalNeSw},
      {"SW Corner", CropPointerType::DiagonalNeSw},   {"North Side", CropPointerType::Vertical},
      {"South Side", CropPointerType::Vertical},      {"West Side", CropPointerType::Horizontal},
      {"East Side", CropPointerType::Horizontal},     {"Mask", CropPointerType::None},
      {"", CropPointerType::None}};
  for (const auto& [name, type] : table) {
    // A name that is no part gives an empty optional, which the pointer lookup must accept and
    // answer with None. The way back to a name is checked only for real parts.
    const std::optional<CropFramePart> part = CropFramePartNamed(name);
    EXPECT_EQ(PointerTypeOf(part), type) << name;
    if (part) {
      EXPECT_EQ(CropFramePartName(*part), name);
    }
  }
}

}  // namespace
}  // namespace marvisto

namespace marvisto {
namespace {

struct ClampCase {
  const char* name;
  std::array<float, 4> offsets;
  std::array<float, 4> placed;
};

class CropAreaFromAFile : public CropAndZoomHandlerTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(CropAreaFromAFile, IsPutInsideTheMaskAndCanBeDraggedAgain) {
  CropAndZoomHandler::PutOffsets(handler.cropAreaBorder, GetParam().offsets);
  EXPECT_EQ(handler.Offsets(), GetParam().placed);
  const std::array<float, 4> before = handler.Offsets();
  // 10 px to the left needs 20 units of room. The placed left offsets are all far larger, so a
  // refused step would mean that the frame itself was put outside its limits.
  FreeDrag(CropFramePart::SWCorner, {{400, 300}, {390, 300}});
  EXPECT_NE(handler.Offsets(), before) << "a frame inside the mask takes a drag";
}

// The third area is 1600 - 800 - 790 = 10 wide; it grows by 12.5 on both sides to 35, keeping its
// centre. The fourth has both side edges beyond the mask: held to it they lie at 800 and -800, and
// the frame becomes 35 wide around their middle, 0. A value that is not a number counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Areas, CropAreaFromAFile,
    testing::Values(ClampCase{"Inside", {-100, -200, 100, 200}, {-100, -200, 100, 200}},
                    ClampCase{"PastTheTopAndRight", {300, 150, 100, 200}, {0, 0, 100, 200}},
                    ClampCase{"NarrowerThanTheMinimum", {-100, -800, 100, 790}, {-100, -787.5F, 100, 777.5F}},
                    ClampCase{"WhollyOutside", {300, -2000, 100, 1700}, {0, -782.5F, 100, 782.5F}},
                    ClampCase{"NotANumber", {std::nanf(""), -200, 100, 200}, {0, -200, 100, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marvisto
