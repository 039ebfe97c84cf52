/*
 * Drives a full screen handler that works on plain rectangles: the video container grows within
 * its own parent, while two panels are moved under an overlay and later put back. The fixture lays
 * out a 1600 by 900 window, gives the handler its full screen rectangles and runs one frame, in
 * which the windowed rectangles are recorded. Tests then switch modes and step a manual clock to
 * follow the background fade and the overlay's pointer state.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <vector>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "screens/FullScreenHandler_Holo.h"

namespace marvisto {
namespace {

using RectInfo = FullScreenHandler_Holo::RectInfo;

// Builds a record through a temporary transform stretched over its parent, so offsetMin and
// offsetMax are insets from the parent's lower left and upper right corners. The record has to be
// taken before the transform is detached, or its parent would be null.
RectInfo Record(Vector2 offsetMin, Vector2 offsetMax, RectTransform* parent) {
  RectTransform scratch;
  scratch.anchorMin = {0, 0};
  scratch.anchorMax = {1, 1};
  scratch.SetParent(parent);
  scratch.SetOffsetMin(offsetMin);
  scratch.SetOffsetMax(offsetMax);
  RectInfo record(scratch);
  scratch.SetParent(nullptr);
  return record;
}

// A window with the screens' container and two panels in the editor's part, and the overlay.
class FullScreenHandlerHoloTest : public testing::Test {
 protected:
  FullScreenHandlerHoloTest() {
    window.SetRootRect({0, 0, 1600, 900});
    for (RectTransform* part : {&editor, &overlay}) {
      part->SetParent(&window);
      part->FillParent();
    }
    for (RectTransform* rect : {&videoContainer, &bottomPanel, &markerPanel}) {
      rect->anchorMin = {0, 0};
      rect->anchorMax = {1, 1};
      rect->SetParent(&editor);
    }
    // In the 1600 by 900 editor this gives the video x 200 to 1300 and y 120 to 860. The bottom
    // panel gets y 0 to 120 (900 - 780), and the marker panel x 1300 to 1600 and y 120 to 900.
    videoContainer.SetOffsetMin({200, 120});
    videoContainer.SetOffsetMax({-300, -40});
    bottomPanel.SetOffsetMin({0, 0});
    bottomPanel.SetOffsetMax({0, -780});
    markerPanel.SetOffsetMin({1300, 120});
    markerPanel.SetOffsetMax({0, 0});
    handler.videoContainerFS = Record({-2, -2}, {2, 2}, &editor);
    handler.bottomPanelFS = Record({0, 0}, {0, -800}, &overlay);
    handler.markerAndTimestampPanelFS = Record({1400, 100}, {0, 0}, &overlay);
    handler.backgroundColorFullScreen = QColor::fromRgbF(0, 0, 0, 0.5F);
    // The text pushed depends on the state seen inside the callback: the tests expect both events
    // to be raised before IsFullScreen() changes. An event raised after the change would push the
    // "late" text and fail the comparison.
    handler.onFullScreen.AddListener(
        [this] { events.push_back(handler.IsFullScreen() ? "full screen late" : "full screen"); });
    handler.onWindowed.AddListener([this] { events.push_back(handler.IsFullScreen() ? "windowed" : "windowed late"); });
    // Runs last because the handler takes its windowed records in this first frame; a rectangle
    // set after it would not be the one restored on leaving.
    scene.Tick();
  }

  void Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) {
      clock->Advance(seconds);
      scene.Tick();
    }
  }

  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  engine::Scene scene{"editor", clock};
  RectTransform window{"window"};
  RectTransform editor{"editor"};
  RectTransform overlay{"fsContainer"};
  RectTransform videoContainer{"videoContainer"};
  RectTransform bottomPanel{"bottomPanel"};
  RectTransform markerPanel{"markerAndTimestampPanel"};
  QWidget overlayWidget;
  CanvasGroup overlayGroup{overlayWidget};
  QColor background = QColor::fromRgbF(0.9F, 0.9F, 0.9F, 1);
  std::vector<std::string> events;
  FullScreenHandler_Holo& handler = scene.Add<FullScreenHandler_Holo>(
      FullScreenHandler_Holo::Rects{videoContainer, bottomPanel, markerPanel}, overlayGroup,
      FullScreenHandler_Holo::Background{.color = [this] { return background; },
                                         .setColor = [this](const QColor& colour) { background = colour; }});
};

TEST_F(FullScreenHandlerHoloTest, TheRecordKeepsTheFourVectorsAndTheParent) {
  const RectInfo record(markerPanel);
  EXPECT_EQ(record.offsetMin, (Vector2{1300, 120}));
  EXPECT_EQ(record.offsetMax, (Vector2{0, 0}));
  EXPECT_EQ(record.sizeDelta, markerPanel.sizeDelta);
  EXPECT_EQ(record.anchoredPosition, markerPanel.anchoredPosition);
  EXPECT_EQ(record.parent, &editor);

  // The second argument decides whether the parent is applied too: with false the panel takes the
  // new offsets but stays in the editor, with true it also moves to the overlay.
  handler.bottomPanelFS.ApplyTo(markerPanel, false);
  EXPECT_EQ(markerPanel.Parent(), &editor);
  handler.bottomPanelFS.ApplyTo(markerPanel, true);
  EXPECT_EQ(markerPanel.Parent(), &overlay);
  EXPECT_EQ(RectInfo(markerPanel), handler.bottomPanelFS);
}

TEST_F(FullScreenHandlerHoloTest, FullScreenMovesThePanelsIntoTheOverlayAndBackWhereTheyWere) {
  const Rect screensBefore = videoContainer.RootRect();
  const Rect bottomBefore = bottomPanel.RootRect();
  const Rect markerBefore = markerPanel.RootRect();
  handler.ToggleFullscreen();
  EXPECT_TRUE(handler.IsFullScreen());
  EXPECT_EQ(videoContainer.Parent(), &editor);
  // Offsets of -2 and 2 push the video 2 units past each edge: 1600 + 4 by 900 + 4. It keeps its
  // parent, unlike the panels. The bottom panel becomes 900 - 800 = 100 high, and the marker panel
  // 1600 - 1400 = 200 wide and 900 - 100 = 800 high.
  EXPECT_EQ(videoContainer.RootRect(), (Rect{-2, -2, 1604, 904}));
  EXPECT_EQ(bottomPanel.Parent(), &overlay);
  EXPECT_EQ(bottomPanel.RootRect(), (Rect{0, 0, 1600, 100}));
  EXPECT_EQ(markerPanel.Parent(), &overlay);
  EXPECT_EQ(markerPanel.RootRect(), (Rect{1400, 100, 200, 800}));

  handler.ToggleFullscreen();
  EXPECT_FALSE(handler.IsFullScreen());
  for (const auto& [rect, before] : {std::pair{&videoContainer, screensBefore}, std::pair{&bottomPanel, bottomBefore},
                                     std::pair{&markerPanel, markerBefore}}) {
    EXPECT_EQ(rect->Parent(), &editor) << rect->Name();
    EXPECT_EQ(rect->RootRect(), before) << rect->Name();
  }
  EXPECT_EQ(RectInfo(videoContainer), handler.VideoContainerDefault());
  EXPECT_EQ(RectInfo(bottomPanel), handler.BottomPanelDefault());
  EXPECT_EQ(RectInfo(markerPanel), handler.MarkerAndTimestampPanelDefault());
  EXPECT_EQ(events, (std::vector<std::string>{"full screen", "windowed"}));
}

// The windowed records are those of the start: a panel moved while windowed comes back to where it
// was at start.
TEST_F(FullScreenHandlerHoloTest, TheWindowedRecordsAreTakenOnceAtStart) {
  bottomPanel.SetOffsetMax({0, -700});
  handler.EnterFullScreen();
  handler.ExitFullScreen();
  EXPECT_EQ(bottomPanel.OffsetMax(), (Vector2{0, -780}));
}

TEST_F(FullScreenHandlerHoloTest, TheBackgroundCrossFadesInHalfASecondOpacityIncluded) {
  handler.EnterFullScreen();
  Frames(1, 0.25);
  // Half of the 0.5 s has passed, so each channel is midway: red from 0.9 to 0 gives 0.45, alpha
  // from 1 to 0.5 gives 0.75.
  EXPECT_NEAR(background.redF(), 0.45, 1e-4);
  EXPECT_NEAR(background.alphaF(), 0.75, 1e-4);
  Frames(1, 0.25);
  EXPECT_EQ(background, QColor::fromRgbF(0, 0, 0, 0.5F));
  // The default must still be the colour read before the fade, although the same background has
  // since been overwritten.
  EXPECT_EQ(handler.BackgroundColorDefault(), QColor::fromRgbF(0.9F, 0.9F, 0.9F, 1));

  // Leaving half-way through a fade starts from the colour reached.
  handler.ExitFullScreen();
  Frames(1, 0.1);
  handler.EnterFullScreen();
  const QColor reached = background;
  // The new fade takes its own full half second from `reached`, so 0.25 s is its midpoint. The
  // next 0.3 s brings it to 0.55 s, past the end, where the colour must stop exactly at the
  // target.
  Frames(1, 0.25);
  EXPECT_NEAR(background.alphaF(), (reached.alphaF() + 0.5) / 2, 1e-4);
  Frames(1, 0.3);
  EXPECT_EQ(background, QColor::fromRgbF(0, 0, 0, 0.5F));
}

TEST_F(FullScreenHandlerHoloTest, TheOverlayTakesThePointerExactlyWhileInFullScreen) {
  overlayWidget.show();
  // Both flags are set against the windowed state on purpose: a single frame has to clear them, so
  // the handler must apply the state during frames and not just when the mode changes.
  overlayGroup.SetInteractable(true);
  overlayGroup.SetBlocksRaycasts(true);
  Frames(1, 0.02);
  EXPECT_FALSE(overlayGroup.Interactable());
  EXPECT_FALSE(overlayGroup.BlocksRaycasts());
  EXPECT_TRUE(overlayWidget.testAttribute(Qt::WA_TransparentForMouseEvents));
  handler.EnterFullScreen();
  Frames(1, 0.02);
  EXPECT_TRUE(overlayGroup.Interactable());
  EXPECT_TRUE(overlayGroup.BlocksRaycasts());
  handler.ExitFullScreen();
  Frames(1, 0.02);
  EXPECT_FALSE(overlayGroup.Interactable());
  EXPECT_FALSE(overlayGroup.BlocksRaycasts());
}

}  // namespace
}  // namespace marvisto
