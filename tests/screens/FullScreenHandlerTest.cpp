/*
 * Exercises a full screen handler that moves real Qt widgets between layouts, together with the
 * controllers that close menus and fade the playback controls. The fixture builds an editor layout
 * and a separate full screen window, connects the components inside one scene and runs a first
 * frame. Placement tests compare parent, layout, index and stretch before and after switching.
 * Fade tests advance a manual clock and read the overlay's opacity.
 */
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/EditorUIControl.h"
#include "screens/FullScreenHandler_MM.h"
#include "screens/FullscreenControlsFadeController.h"
#include "screens/PlatformCheck.h"
#include "screens/UiFadeController.h"

namespace marvisto {
namespace {

// An editor window with the screens between two side panels and the controls below, and the
// window full screen moves them into.
class FullScreenHandlerTest : public testing::Test {
 protected:
  FullScreenHandlerTest() {
    // The column holds the middle row, the controls and a filler, and the row holds a side panel,
    // the screens and another side panel. Screens and controls therefore both sit at index 1 of
    // their own layout, with a neighbour on either side, so putting them back at the front or the
    // end would be noticed. Adding the row to the column also makes the editor the parent of the
    // row's widgets.
    auto* column = new QVBoxLayout(&editor);
    auto* middle = new QHBoxLayout;
    middle->addWidget(new QWidget);
    middle->addWidget(screens, 1);
    middle->addWidget(new QWidget);
    column->addLayout(middle, 1);
    column->addWidget(controls);
    column->addWidget(new QWidget);
    fullscreenLayout->addWidget(overlay);
    // Connected before the first Tick, so the handler does not run a frame without its two
    // collaborators.
    handler.editorUIControl = &menus;
    handler.fullscreenControlsFadeController = &fadeControls;
    scene.Tick();
  }

  void RunFrames(int count, double seconds = 0.1) {
    for (int i = 0; i < count; ++i) {
      clock->Advance(seconds);
      scene.Tick();
    }
  }

  PlatformCheck platformCheck{{RuntimePlatform::LinuxPlayer}, RuntimePlatform::LinuxPlayer};
  QWidget editor;
  // Created without a parent; Qt ownership begins when the constructor puts it into a layout, and
  // follows the widget whenever it is moved to another parent.
  QWidget* screens = new QWidget;
  QWidget* controls = new QWidget;
  QPushButton* fullscreenButton = new QPushButton(controls);
  QWidget fullscreenWindow;
  QVBoxLayout* fullscreenLayout = new QVBoxLayout(&fullscreenWindow);
  QWidget* overlay = new QWidget;
  QVBoxLayout* overlayLayout = new QVBoxLayout(overlay);
  CanvasGroup overlayGroup{*overlay};
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  engine::Scene scene{"editor", clock};
  EditorUIControl& menus = scene.Add<EditorUIControl>(platformCheck, std::vector<QWidget*>{}, nullptr);
  // These settings give the fade tests their timing: after 3 s without a reason to stay, the group
  // fades out over 0.2 s, which is two frames at the default step of 0.1 s.
  UiFadeController& fader = scene.Add<UiFadeController>(
      "fullscreenContainer", &overlayGroup, platformCheck,
      UiFadeController::Settings{.duration = 0.2F, .startFadedOut = false, .autoFadeOut = true, .autoFadeOutTime = 3});
  FullscreenControlsFadeController& fadeControls =
      scene.Add<FullscreenControlsFadeController>(overlayGroup, fader, nullptr);
  FullScreenHandler_MM& handler =
      scene.Add<FullScreenHandler_MM>(FullScreenHandler_MM::Widgets{.fullscreenWindow = &fullscreenWindow,
                                                                    .fullscreenScreensLayout = fullscreenLayout,
                                                                    .fullscreenContainer = overlayLayout,
                                                                    .fullscreenContainerGroup = &overlayGroup,
                                                                    .playbackControlsPanel = controls,
                                                                    .videoPanelContainer = screens,
                                                                    .fullscreenButton = fullscreenButton});
};

TEST_F(FullScreenHandlerTest, EnteringMovesTheScreensAndControlsAndClosesTheMenus) {
  menus.ShowFilePanel();
  handler.ToggleFullscreen();
  EXPECT_TRUE(handler.IsFullscreen());
  EXPECT_EQ(screens->parentWidget(), &fullscreenWindow);
  EXPECT_EQ(controls->parentWidget(), overlay);
  // indexOf gives -1 for a widget that is not in the layout, so 0 proves that the controls were
  // really inserted, and at the front.
  EXPECT_EQ(overlayLayout->indexOf(controls), 0);
  EXPECT_FALSE(menus.MenuState(EditorUIControl::showFilePanel));
  EXPECT_FALSE(fullscreenWindow.isHidden());
}

TEST_F(FullScreenHandlerTest, LeavingPutsEverythingBackWhereItWas) {
  const auto before = FullScreenHandler_MM::PanelPlacement::Of(*screens);
  const auto controlsBefore = FullScreenHandler_MM::PanelPlacement::Of(*controls);
  handler.ToggleFullscreen();
  handler.ToggleFullscreen();
  EXPECT_FALSE(handler.IsFullscreen());
  const auto after = FullScreenHandler_MM::PanelPlacement::Of(*screens);
  const auto controlsAfter = FullScreenHandler_MM::PanelPlacement::Of(*controls);
  // Stops the test here if either widget ended up without a placement, since the lines below
  // dereference both results.
  ASSERT_TRUE(after && controlsAfter);
  EXPECT_EQ(after->parent, before->parent);
  EXPECT_EQ(after->layout, before->layout);
  EXPECT_EQ(after->siblingIndex, 1);
  // The screens were added with stretch 1; losing it would leave parent and index right but let
  // the side panels share the spare width.
  EXPECT_EQ(after->stretch, 1);
  EXPECT_EQ(controlsAfter->layout, controlsBefore->layout);
  EXPECT_EQ(controlsAfter->siblingIndex, 1);
  EXPECT_TRUE(fullscreenWindow.isHidden());
  // isHidden looks at the widget's own state, while isVisible would also need its ancestors to be
  // shown.
  EXPECT_FALSE(fullscreenButton->isHidden());
}

TEST_F(FullScreenHandlerTest, LeavingWithoutHavingEnteredChangesNothing) {
  // No placement has been saved at this point, so leaving must be a no-op and not restore an empty
  // one.
  handler.ExitFullscreen();
  const auto placement = FullScreenHandler_MM::PanelPlacement::Of(*screens);
  ASSERT_TRUE(placement);
  EXPECT_EQ(placement->parent, &editor);
  EXPECT_EQ(placement->siblingIndex, 1);
  EXPECT_EQ(controls->parentWidget(), &editor);
  EXPECT_FALSE(handler.IsFullscreen());
}

TEST_F(FullScreenHandlerTest, WhileWindowedTheOverlayTakesNoPointer) {
  RunFrames(1);
  EXPECT_FALSE(overlayGroup.Interactable());
  EXPECT_FALSE(overlayGroup.BlocksRaycasts());
  handler.EnterFullscreen();
  RunFrames(1);
  EXPECT_TRUE(overlayGroup.Interactable());
  EXPECT_TRUE(overlayGroup.BlocksRaycasts());
}

TEST_F(FullScreenHandlerTest, TheControlsFadeByThemselvesAndStayWhileHovered) {
  handler.EnterFullscreen();
  // Half a second is well inside the 3 s wait, so the controls are still opaque. The hover then
  // has to hold them for 6 s, twice the wait. After it ends, 4 s cover the 3 s wait and the 0.2 s
  // fade, and the last 0.5 s covers fading in again without reaching the next fade-out.
  RunFrames(5);
  EXPECT_EQ(overlayGroup.Alpha(), 1);
  fadeControls.HandlePlaybackControlsHover();
  RunFrames(60);
  EXPECT_EQ(overlayGroup.Alpha(), 1) << "six seconds under the pointer";
  fadeControls.HandlePlaybackControlsStopHover();
  RunFrames(40);
  EXPECT_EQ(overlayGroup.Alpha(), 0);
  fadeControls.MakePlaybackControlsVisible();
  RunFrames(5);
  EXPECT_EQ(overlayGroup.Alpha(), 1);
}

TEST_F(FullScreenHandlerTest, PausedControlsStay) {
  bool paused = true;
  // The callback captures `paused` by reference, and nothing announces the later change to false.
  // The fade controller therefore has to ask again as frames pass, and 4 s after the change the
  // controls must be gone.
  fadeControls.keepShown = [&paused] { return paused; };
  handler.EnterFullscreen();
  RunFrames(60);
  EXPECT_EQ(overlayGroup.Alpha(), 1);
  paused = false;
  RunFrames(40);
  EXPECT_EQ(overlayGroup.Alpha(), 0);
}

}  // namespace
}  // namespace marvisto
