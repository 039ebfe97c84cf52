#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AddVideoPanel.h"
#include "app/EditorSession.h"
#include "app/EditorWindow.h"
#include "app/FullscreenWindow.h"
#include "app/MarkPanel.h"
#include "app/PlaylistEntryOptions.h"
#include "app/PlaylistPanel.h"
#include "app/PresentationDisplayChoice.h"
#include "app/ScreenArea.h"
#include "app/ScreenSet.h"
#include "app/ScreensOnlyView.h"
#include "app/SetUpWizardPanel.h"
#include "app/SideMenus.h"
#include "app/TransportPanel.h"
#include "marks/CuevaneController.h"
#include "model/Cuevane.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/DisplaySurface.h"
#include "platform/ui/Stage.h"
#include "platform/ui/UiImage.h"
#include "playback/DemoVideoHandler.h"
#include "playback/PlaylistItemView.h"
#include "playback/UiCuevaneInfoButtonController.h"
#include "playback/UiMarkSeekBarPlacer.h"
#include "playback/VideoInfoButton.h"
#include "playback/VideoInfoButtonController.h"
#include "playback/VideoPanelController.h"
#include "screens/EditorUIControl.h"
#include "screens/FullScreenHandler_Holo.h"
#include "screens/FullScreenHandler_MM.h"
#include "screens/SetUpWizardHandler.h"
#include "screens/WebcamOptionEntry.h"
#include "platform/ui/FeedPreview.h"
#include "support/LivePicture.h"
#include "support/LoopbackWebService.h"
#include "support/ScratchFolder.h"
#include "support/StagePicture.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

// Bounds each poll separately, so a test with several waits may take longer than this in all.
constexpr int deadlineMs = 20000;

// The build tree's link to the app's read-only media.
std::filesystem::path MediaFolder() {
  return std::filesystem::path(MARVISTO_TEST_BUILD_DIR).parent_path() / "assets" / "media";
}

// The demo video plays on a moving blue gradient with white and dark text: on the whole its
// picture is blue, which a dark, grey or test-pattern picture is not.
bool ShowsTheDemo(const QImage& stage) {
  // Judges only the visible area of the stage, and a null picture counts as not showing the demo.
  const QImage picture = VisibleAreaOf(stage);
  if (picture.isNull()) return false;
  int red = 0;
  int blue = 0;
  // Takes 16 * 9 = 144 samples at the centres of equal cells. In a picture 1280 wide, column 0 is
  // read at 1280 * 1 / 32 = 40 and column 15 at 1280 * 31 / 32 = 1240, so the borders are left
  // out.
  for (int row = 0; row < 9; ++row) {
    for (int column = 0; column < 16; ++column) {
      const QColor sample = picture.pixelColor(picture.width() * (2 * column + 1) / 32,
                                               picture.height() * (2 * row + 1) / 18);
      red += sample.red();
      blue += sample.blue();
    }
  }
  // The sums are compared with 144 times the limits, which avoids a division: mean blue must
  // exceed 70 and lead mean red by more than 40. Means of 120 blue and 60 red pass; an even grey
  // fails because its blue equals its red.
  return blue > 70 * 144 && blue > red + 40 * 144;
}

// The layouts as a user meets them in the real window: the wizard's questions, full screen on the
// presentation display, and screens and playlist entries dragged with the mouse.
class LayoutsInTheWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs the test command's X display";
    // Set before the session is made, so that the variable is already there whenever the session
    // looks for webcams. The final 1 replaces a value that is set already.
    setenv("MARVISTO_STANDIN_WEBCAM", "av://lavfi:testsrc=size=320x180:rate=30", 1);
    video = TestMedia::Video({.seconds = 20, .audio = false}).string();
    session = std::make_unique<EditorSession>(EditorSession::Options{.stage = EditorSession::StageKind::OpenGl,
                                                                     .players = {.audio = false},
                                                                     .persistentDataFolder = scratch.Path(),
                                                                     .services = {.mediaFolder = MediaFolder()}});
    session->Window().resize(1280, 860);
    session->Window().move(0, 0);
    session->Window().show();
    // Exposure and activation are awaited here because the tests send keys at once and some
    // compare the focused window. A fatal failure in SetUp keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&session->Window()));
    session->Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&session->Window()));
  }

  // GoogleTest calls this after a skipped or failed SetUp too. The session is still alive at this
  // point; it goes with the fixture afterwards.
  void TearDown() override { unsetenv("MARVISTO_STANDIN_WEBCAM"); }

  // The index is not checked, so it must be below the number of displays; the tests use 0 to 3.
  DisplaySurface& Screen(int index) { return *session->Screens().Displays()[index]; }
  // Compares the path the player holds and says nothing about readiness or picture. Tests that
  // need those also ask VideoReady or grab the stage.
  bool Plays(int screen, const std::string& path) {
    const MediaPlayer* player = Screen(screen).Player();
    return player && player->MediaPath() == path;
  }
  QWidget& StageWidget() { return session->GetStage().Widget(); }
  // The result is in the stage widget's own pixels, which is what Drag expects when that widget is
  // passed as its start or end.
  QPoint CentreOf(int screen) {
    return session->GetStage().PixelsOf(Screen(screen).Transform()).center().toPoint();
  }
  void Answer(int button) { QTest::mouseClick(session->WizardPanel().Buttons()[button - 1], Qt::LeftButton); }

  // Pressed, moved in small steps as a hand would, released.
  void Drag(QWidget& from, QPoint start, QWidget& to, QPoint end) {
    // The moves and the release all go to the widget that was pressed, as Qt keeps sending a drag
    // to it even when the pointer is over another widget.
    QTest::mousePress(&from, Qt::LeftButton, {}, start);
    // Global coordinates are the common ground of the two widgets; each step is mapped back into
    // the pressed one. Over a distance of 200 pixels the moves fall at 20, 40 and so on up to 200.
    const QPoint startGlobal = from.mapToGlobal(start);
    const QPoint endGlobal = to.mapToGlobal(end);
    for (int step = 1; step <= 10; ++step) {
      QTest::mouseMove(&from, from.mapFromGlobal(startGlobal + (endGlobal - startGlobal) * step / 10));
    }
    QTest::mouseRelease(&from, Qt::LeftButton, {}, from.mapFromGlobal(endGlobal));
  }

  void OpenTwoVideos() {
    // The layout is chosen first so that there are two screens for the two videos, which must land
    // on them in the order they are set.
    session->ChooseLayout(ScreenLayout::SideBySide);
    session->Videos().SetVideo(video);
    session->Videos().SetVideo(second);
    // A failure here returns from this helper only; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Plays(0, video) && Plays(1, second); }, deadlineMs));
  }

  ScratchFolder scratch;
  std::string video;
  // Made when the fixture is constructed, before SetUp. Its 21 s differ from the 20 s of the first
  // video.
  std::string second = TestMedia::Video({.seconds = 21, .audio = false}).string();
  // Declared after scratch, so it is destroyed first and its data folder outlasts it.
  std::unique_ptr<EditorSession> session;
};

TEST_F(LayoutsInTheWindow, TheWizardPutsAWebcamAndALinkSideBySide) {
  session->StartSetUp();
  SetUpWizardPanel& wizard = session->WizardPanel();
  ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.isVisible(); }, deadlineMs));
  // Two screens, side by side, then a webcam for the first of them.
  Answer(2);
  Answer(1);
  Answer(2);
  WebcamOptionEntry* option = nullptr;
  // The lookup is repeated on each poll and stores its result in option, since the entry may not
  // exist yet or may still be hidden.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return (option = session->Wizard().WebcamOption("Stand-in webcam")) && option->isVisible(); }, deadlineMs))
      << "the stand-in webcam is offered";
  EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsTestPattern(option->Preview().Picture()); }, deadlineMs))
      << "its preview shows the live picture";
  EXPECT_TRUE(option->Preview().Mirrored());
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return option->Preview().size() == QSize(533, WebcamOptionEntry::previewHeight); }, deadlineMs));
  QTest::mouseClick(&option->Button(), Qt::LeftButton);
  // A webcam screen is recognised by having a texture, as there is no file path to compare.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Screen(0).Texture() != nullptr; }, deadlineMs));

  // The wizard has moved on to the second screen, where the third answer opens the field for a
  // link.
  Answer(3);
  ASSERT_TRUE(wizard.LinkPanel()->isVisible());
  const std::string link = LoopbackWebService().FileLink(video);
  QTest::keyClicks(wizard.LinkField(), QString::fromStdString(link));
  QTest::mouseClick(wizard.LinkButton(), Qt::LeftButton);
  // The player must report the link itself as its path, not the file behind it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Plays(1, link); }, deadlineMs));
  // Once both screens have a source there is nothing left to ask, so the wizard closes by itself.
  EXPECT_TRUE(QTest::qWaitFor([&] { return wizard.isHidden(); }, deadlineMs));
  EXPECT_EQ(session->Wizard().SetUpInformation()[4], "Grid");
  EXPECT_TRUE(Screen(0).IsActive() && Screen(1).IsActive() && !Screen(2).IsActive());
}

TEST_F(LayoutsInTheWindow, FullScreenGoesToTheChosenDisplayAndComesBack) {
  const QList<QScreen*> displays = QGuiApplication::screens();
  if (displays.size() < 2) GTEST_SKIP() << "needs an X server with two screens";
  session->Videos().SetVideo(video);
  ASSERT_TRUE(QTest::qWaitFor([&] { return session->Videos().VideoReady(); }, deadlineMs));
  session->DisplayChoice().Choose(displays[1]);
  // Position and display are noted before the switch, because full screen uses a window of its own
  // and the editor must stay where it was.
  const QPoint editorAt = session->Window().pos();
  QScreen* editorDisplay = session->Window().screen();

  QTest::keyClick(&session->Window(), Qt::Key_F);
  FullscreenWindow& fullscreen = session->GetFullscreenWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fullscreen));
  EXPECT_TRUE(session->Fullscreen().IsFullscreen());
  EXPECT_EQ(fullscreen.screen(), displays[1]);
  EXPECT_EQ(fullscreen.geometry(), displays[1]->geometry());
  EXPECT_EQ(session->Screens().Displays()[0]->Player()->MediaPath(), video);
  EXPECT_EQ(session->Window().pos(), editorAt);
  EXPECT_EQ(session->Window().screen(), editorDisplay);
  EXPECT_TRUE(session->Window().isVisible());

  // A presentation remote: Page Down plays, B blanks and "." brings the screens back.
  QToolButton* playPause = session->Transport().PlayPauseToggle();
  // The test asks for a change rather than a fixed state, so it holds whether or not the video was
  // already playing.
  const bool wasPlaying = playPause->isChecked();
  QTest::keyClick(&fullscreen, Qt::Key_PageDown);
  EXPECT_NE(playPause->isChecked(), wasPlaying);
  QTest::keyClick(&fullscreen, Qt::Key_B);
  EXPECT_TRUE(fullscreen.Blanked());
  QTest::keyClick(&fullscreen, Qt::Key_Period);
  EXPECT_FALSE(fullscreen.Blanked());
  // The picture survives the move to the other display.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !session->GetStage().Grab().isNull(); }, deadlineMs));

  QTest::keyClick(&fullscreen, Qt::Key_Escape);
  EXPECT_FALSE(session->Fullscreen().IsFullscreen());
  EXPECT_TRUE(QTest::qWaitFor([&] { return fullscreen.isHidden(); }, deadlineMs));
  // The stage and the transport panel belong to one window at a time; leaving full screen has to
  // bring both back into the editor.
  EXPECT_EQ(StageWidget().window(), &session->Window());
  EXPECT_EQ(session->Transport().window(), &session->Window());
}

// Without a window manager nobody gives the editor the keys back when the full-screen window or a
// dialogue goes.
TEST_F(LayoutsInTheWindow, LeavingFullScreenTheDemoOrAChooserGivesTheKeysBackToTheEditor) {
  session->Videos().SetVideo(video);
  ASSERT_TRUE(QTest::qWaitFor([&] { return session->Videos().VideoReady(); }, deadlineMs));
  FullscreenWindow& fullscreen = session->GetFullscreenWindow();
  // Each way takes the focus away and gives it up again. They run in order in one session, so each
  // starts from the state the one before it left.
  const std::vector<std::pair<const char*, std::function<void()>>> ways{
      {"full screen left with Escape",
       [&] {
         QTest::keyClick(&session->Window(), Qt::Key_F);
         // Waits until the focus has really arrived in the full-screen window. Without this, the
         // check after the loop body's leave() could pass merely because the editor had never lost
         // it. A failure returns from this lambda only, and the loop goes on.
         ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == fullscreen.windowHandle(); },
                                     deadlineMs));
         QTest::keyClick(&fullscreen, Qt::Key_Escape);
       }},
      {"the demo closed by its button", [&] {
         session->Demo().StartDemoVideo();
         ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == fullscreen.windowHandle(); },
                                     deadlineMs));
         QTest::mouseClick(fullscreen.ExitTutorialButton(), Qt::LeftButton);
       }},
      {"a file chooser cancelled", [&] {
         QTest::mouseClick(session->AddVideo().BrowseButton(), Qt::LeftButton);
         QFileDialog* chooser = nullptr;
         ASSERT_TRUE(QTest::qWaitFor(
             [&] {
               // The chooser is searched for among the editor window's children, and it must also
               // hold the focus before it is cancelled.
               chooser = session->Window().findChild<QFileDialog*>();
               return chooser && QGuiApplication::focusWindow() == chooser->windowHandle();
             },
             deadlineMs));
         chooser->reject();
       }}};
  for (const auto& [way, leave] : ways) {
    leave();
    EXPECT_FALSE(session->Fullscreen().IsFullscreen()) << way;
    // Focus changes come back from the display server as events, so the result is polled rather
    // than read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == session->Window().windowHandle(); },
                                deadlineMs))
        << way;
  }
}

// Where a widget sits: its parent, its slot in the parent's layout and its rectangle.
struct Placement {
  QWidget* parent;
  int slot;
  QRect geometry;
  // The defaulted comparison takes in parent, slot and geometry, so a widget back in its layout
  // but at another slot or size does not count as restored.
  friend bool operator==(const Placement&, const Placement&) = default;
};

Placement PlacementOf(QWidget& widget) {
  // The placement is empty for a widget without a slot, which is recorded as -1; no real slot has
  // that index.
  const auto home = FullScreenHandler_MM::PanelPlacement::Of(widget);
  return {widget.parentWidget(), home ? home->siblingIndex : -1, widget.geometry()};
}

TEST_F(LayoutsInTheWindow, ScreensOnlyFloatsTheControlsOverTheScreensAndPutsEverythingBack) {
  OpenTwoVideos();
  session->ChooseLayout(ScreenLayout::Overlaid);
  // Taken after the switch to the overlaid layout, as these rectangles must stay the same while
  // the controls float.
  const Rect lower = Screen(0).Transform().RootRect();
  const Rect upper = Screen(1).Transform().RootRect();
  QWidget& screenArea = *StageWidget().parentWidget();
  QWidget& transport = session->Transport();
  QWidget& markPanel = session->GetMarkPanel();
  const Placement screensBefore = PlacementOf(screenArea);
  const Placement transportBefore = PlacementOf(transport);
  const Placement markPanelBefore = PlacementOf(markPanel);
  QWidget& overlay = session->GetScreensOnlyView().OverlayWidget();

  // Windowed, the overlay takes no pointer even when it is shown over everything.
  overlay.setGeometry(session->Window().rect());
  overlay.show();
  overlay.raise();
  // Gives the window system time to show and stack the overlay, since widgetAt asks about what is
  // on screen.
  QTest::qWait(50);
  const QPoint middle = session->Window().mapToGlobal(session->Window().rect().center());
  QWidget* under = QApplication::widgetAt(middle);
  // The overlay covers the whole window here, so finding something else under the middle shows
  // that the pointer passes through it. A null result fails as well.
  EXPECT_TRUE(under && under != &overlay && !overlay.isAncestorOf(under));
  overlay.hide();

  QTest::keyClick(&session->Window(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(session->ScreensOnly().IsFullScreen());
  // QRect::bottom() is the last row inside the rectangle, hence the + 1: a menu bar 25 high at the
  // top ends at row 24, and the screens start at 25.
  const int top = session->Window().menuBar()->geometry().bottom() + 1;
  const QRect window = session->Window().rect();
  EXPECT_EQ(screenArea.parentWidget(), &session->Window());
  // The screens reach 2 pixels past the free area on each side. With a 1280x860 window and a top
  // of 25 this is (-2, 23), 1284 wide and 860 - 25 + 4 = 839 high.
  EXPECT_EQ(screenArea.geometry(), QRect(-2, top - 2, window.width() + 4, window.height() - top + 4));
  EXPECT_EQ(transport.parentWidget(), &overlay);
  EXPECT_EQ(markPanel.parentWidget(), &overlay);
  // Right and bottom are inclusive in QRect, so a panel flush with the overlay's edge ends at its
  // size minus 1.
  EXPECT_EQ(transport.geometry().bottom(), overlay.height() - 1);
  EXPECT_EQ(markPanel.geometry().right(), overlay.width() - 1);
  EXPECT_LE(markPanel.geometry().bottom(), transport.geometry().top());
  QTest::qWait(50);
  // Probes 4 pixels below the panel's upper edge. The overlay that let the pointer through when
  // windowed must now hand it to the panel or to one of its children.
  QWidget* onTransport = QApplication::widgetAt(transport.mapToGlobal(QPoint(transport.width() / 2, 4)));
  EXPECT_TRUE(onTransport == &transport || transport.isAncestorOf(onTransport)) << "the overlay takes the pointer";
  EXPECT_EQ(Screen(0).Transform().RootRect(), lower) << "the screens stay overlaid";
  EXPECT_EQ(Screen(1).Transform().RootRect(), upper);
  EXPECT_TRUE(QTest::qWaitFor([&] { return transport.palette().color(QPalette::Window).alpha() < 255; }, deadlineMs))
      << "the panels' backdrop lets the picture through";

  QTest::keyClick(&session->Window(), Qt::Key_Escape);
  EXPECT_FALSE(session->ScreensOnly().IsFullScreen());
  EXPECT_TRUE(overlay.isHidden());
  // Parent and slot may be back at once, but a layout sets geometry in a later pass of the event
  // loop, so whole placements are polled.
  EXPECT_TRUE(QTest::qWaitFor([&] { return PlacementOf(screenArea) == screensBefore; }, deadlineMs));
  EXPECT_TRUE(QTest::qWaitFor([&] { return PlacementOf(transport) == transportBefore; }, deadlineMs));
  EXPECT_TRUE(QTest::qWaitFor([&] { return PlacementOf(markPanel) == markPanelBefore; }, deadlineMs));
  // The backdrop has to be fully opaque again, an alpha of 255, and it may take a while to get
  // there.
  EXPECT_TRUE(QTest::qWaitFor([&] { return transport.palette().color(QPalette::Window).alpha() == 255; }, deadlineMs));
}

TEST_F(LayoutsInTheWindow, TwoScreensSwapPlacesByDragging) {
  OpenTwoVideos();
  const Rect left = Screen(0).Transform().RootRect();
  const Rect right = Screen(1).Transform().RootRect();
  // Dropping the first screen on the second exchanges their rectangles, not their indices:
  // Screen(0) still has its own video and now sits on the right.
  Drag(StageWidget(), CentreOf(0), StageWidget(), CentreOf(1));
  EXPECT_EQ(Screen(0).Transform().RootRect(), right);
  EXPECT_EQ(Screen(1).Transform().RootRect(), left);
  // The dragged screen must not be left see-through after the drop.
  EXPECT_EQ(Screen(0).Alpha(), 1);
  EXPECT_TRUE(Plays(0, video));
}

TEST_F(LayoutsInTheWindow, APlaylistEntryDroppedOnAFreeScreenPlaysThere) {
  OpenTwoVideos();
  // The grid adds two screens without a source; the first two keep theirs, so index 3 is free to
  // receive the entry.
  session->ChooseLayout(ScreenLayout::Grid);
  VideoInfoButton* entry = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (VideoInfoButton* each : VideoInfoButtonController::videoInfoButtons()) {
          if (each->FilePath() == video) entry = each;
        }
        return entry != nullptr;
      },
      deadlineMs));
  QWidget& button = *entry->Button();
  // The drag starts in the playlist and ends in the stage, so the two points are in different
  // widgets' coordinates.
  Drag(button, button.rect().center(), StageWidget(), CentreOf(3));
  // The same video is already on screen 0, so only the look at index 3 tells whether the drop
  // worked.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Plays(3, video); }, deadlineMs));
  EXPECT_TRUE(Plays(1, second)) << "a screen already showing a source keeps it";
}

TEST_F(LayoutsInTheWindow, OnADesktopTheMenuBarShowsAndItsShortcutsWork) {
  QMenuBar& menuBar = *session->Window().menuBar();
  EXPECT_TRUE(menuBar.isVisible());
  EXPECT_GT(menuBar.height(), 0);
  // The key goes to the window, not to a menu, so the shortcut has to work while the menus are
  // closed.
  QTest::keyClick(&session->Window(), Qt::Key_2, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Screen(1).IsActive(); }, deadlineMs)) << "Ctrl+2 puts two screens side by side";
}

TEST_F(LayoutsInTheWindow, SideMenusOpenOneAtATime) {
  SideMenus& side = session->GetSideMenus();
  const auto& buttons = side.SideButtons();
  QTest::mouseClick(buttons[1], Qt::LeftButton);
  EXPECT_TRUE(side.AddPanel()->isVisible());
  // Opening the third menu has to close the second one, and the mark on the buttons has to move
  // along with it.
  QTest::mouseClick(buttons[2], Qt::LeftButton);
  EXPECT_TRUE(side.HelpPanel()->isVisible());
  EXPECT_FALSE(side.AddPanel()->isVisible());
  EXPECT_TRUE(session->Menus().SideButtonMarked(2));
  EXPECT_FALSE(session->Menus().SideButtonMarked(1));
  // A second click on the button of an open menu closes it.
  QTest::mouseClick(buttons[2], Qt::LeftButton);
  EXPECT_FALSE(side.HelpPanel()->isVisible());
  QTest::mouseClick(buttons[1], Qt::LeftButton);
  QTest::mouseClick(side.SetUpButton(), Qt::LeftButton);
  EXPECT_FALSE(side.AddPanel()->isVisible()) << "a chosen command closes its menu";
  EXPECT_TRUE(QTest::qWaitFor([&] { return session->WizardPanel().isVisible(); }, deadlineMs));
}

TEST_F(LayoutsInTheWindow, ASwipeOnTheGripFoldsThePlaylistAwayAndBack) {
  PlaylistPanel& playlist = session->Playlist();
  QWidget& grip = *playlist.Grip();
  // Noted before folding, because the panel must come back at its old width and not just become
  // visible.
  const int unfolded = playlist.width();
  Drag(grip, grip.rect().center(), grip, grip.rect().center() - QPoint(60, 0));
  EXPECT_TRUE(QTest::qWaitFor([&] { return playlist.isHidden(); }, deadlineMs));
  // Qt does not report a child of a hidden widget as visible, so this also means that the grip is
  // not inside the playlist panel.
  EXPECT_TRUE(grip.isVisible()) << "the grip stays to bring it back";
  Drag(grip, grip.rect().center(), grip, grip.rect().center() + QPoint(60, 0));
  EXPECT_TRUE(QTest::qWaitFor([&] { return playlist.isVisible() && playlist.width() == unfolded; }, deadlineMs));
}

TEST_F(LayoutsInTheWindow, ARightClickOnAPlaylistEntryOpensItsOptions) {
  OpenTwoVideos();
  VideoInfoButton* entry = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // Index 1 is read only when both the playlist and the button list have two entries; until
        // then entry stays null and the poll goes on.
        entry = session->Videos().PlaylistCount() == 2 && VideoInfoButtonController::videoInfoButtons().size() == 2
                    ? VideoInfoButtonController::videoInfoButtons()[1]
                    : nullptr;
        return entry != nullptr;
      },
      deadlineMs));
  // The path is copied now because the entry is about to be removed, and the last wait looks for
  // it by path instead of through the old pointer.
  const std::string path = entry->FilePath();
  QTest::mouseClick(entry->Button(), Qt::RightButton);
  PlaylistEntryOptions& options = session->EntryOptions();
  ASSERT_TRUE(QTest::qWaitFor([&] { return options.isVisible(); }, deadlineMs));
  EXPECT_EQ(options.Entry(), &entry->View());
  QTest::mouseClick(options.RemoveButton(), Qt::LeftButton);
  EXPECT_FALSE(options.isVisible());
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        for (const VideoInfoButton* each : VideoInfoButtonController::videoInfoButtons()) {
          if (each->FilePath() == path) return false;
        }
        return true;
      },
      deadlineMs));
}

TEST_F(LayoutsInTheWindow, TheDemoPlaysFullScreenAndClosesBackToThePresentation) {
  session->Videos().SetVideo(video);
  ASSERT_TRUE(QTest::qWaitFor([&] { return session->Videos().VideoReady(); }, deadlineMs));
  DemoVideoHandler& demo = session->Demo();
  demo.StartDemoVideo();
  FullscreenWindow& fullscreen = session->GetFullscreenWindow();
  EXPECT_TRUE(session->Fullscreen().IsFullscreen());
  EXPECT_TRUE(fullscreen.ExitTutorialButton()->isVisible());
  EXPECT_FALSE(session->Transport().FullscreenButton()->isVisible()) << "the demo's own button stands in for it";
  // The demo joins the playlist beside the one video that was open, and leaves it again on
  // closing.
  EXPECT_EQ(session->Videos().PlaylistCount(), 2);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Plays(0, demo.DemoPath()); }, deadlineMs));
  EXPECT_TRUE(QTest::qWaitFor([&] { return session->Transport().PlayPauseToggle()->isChecked(); }, deadlineMs))
      << "the demo starts playing";
  TransportPanel& transport = session->Transport();
  // Both images are checked, so a half-finished change from one to the other does not pass.
  EXPECT_TRUE(QTest::qWaitFor([&] { return transport.PauseImage().Alpha() == 1 && transport.PlayImage().Alpha() == 0; },
                              deadlineMs))
      << "play/pause shows pause";
  EXPECT_FALSE(session->Marks().cuevane()->GetMarks(demo.DemoPath()).empty()) << "its marks act on it";

  QTest::mouseClick(fullscreen.ExitTutorialButton(), Qt::LeftButton);
  EXPECT_FALSE(session->Fullscreen().IsFullscreen());
  EXPECT_TRUE(QTest::qWaitFor([&] { return session->Videos().PlaylistCount() == 1; }, deadlineMs));
  // The demo's marks live in a collection under its path, which must go when it closes or they
  // would stay in the user's presentation.
  EXPECT_FALSE(session->Marks().cuevane()->GetCollection(demo.DemoPath()));
  EXPECT_FALSE(session->Transport().PlayPauseToggle()->isChecked());
  EXPECT_TRUE(transport.FullscreenButton()->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return transport.PlayImage().Alpha() == 1; }, deadlineMs));
}

TEST_F(LayoutsInTheWindow, TheDemoShowsItsPictureFullScreenAndTheVideoBeforeItComesBack) {
  session->Videos().SetVideo(video);
  Stage& stage = session->GetStage();
  // Looks at the grabbed pixels, because a player can hold the right path while the stage is dark.
  const auto showsTheVideo = [&] { return ShowsTestPattern(VisibleAreaOf(stage.Grab())); };
  ASSERT_TRUE(QTest::qWaitFor([&] { return session->Videos().VideoReady() && showsTheVideo(); }, deadlineMs));
  // Takes the user's route, through the help menu to its demo button, rather than calling
  // StartDemoVideo directly.
  QTest::mouseClick(session->GetSideMenus().SideButtons()[2], Qt::LeftButton);
  QTest::mouseClick(session->GetSideMenus().DemoButton(), Qt::LeftButton);
  ASSERT_TRUE(session->Demo().Playing());
  EXPECT_TRUE(QTest::qWaitFor([&] { return session->Transport().PlayPauseToggle()->isChecked(); }, deadlineMs));
  EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsTheDemo(stage.Grab()); }, deadlineMs))
      << "the full-screen picture is the demo's, not a dark stage";
  EXPECT_EQ(stage.Widget().window(), &session->GetFullscreenWindow());

  QTest::mouseClick(session->GetFullscreenWindow().ExitTutorialButton(), Qt::LeftButton);
  EXPECT_FALSE(session->Fullscreen().IsFullscreen());
  EXPECT_TRUE(QTest::qWaitFor([&] { return Plays(0, video); }, deadlineMs));
  EXPECT_TRUE(QTest::qWaitFor(showsTheVideo, deadlineMs)) << "the editor shows the video from before the demo again";
}

TEST_F(LayoutsInTheWindow, TheDemoLeavesTwoScreensTheirVideosMarksAndDocumentAsTheyWere) {
  const std::string other = TestMedia::Video({.seconds = 12, .audio = false}).string();
  const std::string saved = scratch.File("two.cvn").string();
  {
    // The presentation is written here without the window, and the block ends its life before the
    // session opens the file. The last argument of each jump matches its clip's length, 20 s or 12
    // s.
    Cuevane presentation(saved, nullptr, PlaybackType::MultiScreen);
    presentation.AddCollection(video);
    presentation.AddCollection(other);
    presentation.AddMarkAt(video, MarkType::Jump, 2, 6, 20);
    presentation.AddMarkAt(video, MarkType::Jump, 8, 12, 20);
    presentation.AddMarkAt(other, MarkType::Jump, 1, 3, 12);
    presentation.SaveTo(saved, true);
  }
  ASSERT_TRUE(session->OpenPresentation(saved));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Plays(0, video) && Plays(1, other) && session->Videos().VideoReady(); },
                              deadlineMs));
  // Holding the shared pointer keeps the document alive, so a replacement cannot have the same
  // address and slip through the comparison below.
  const std::shared_ptr<Cuevane> document = session->Marks().cuevane();
  // The text catches changes made inside the same document, which comparing pointers would miss.
  const std::string before = document->ToString();
  // Called afresh on each poll, since the list and the icons are rebuilt after the demo closes.
  // The counts right after opening are the measure for both rounds.
  const auto listed = [&] { return session->MarkList().InfoButtons().size(); };
  const auto icons = [&] { return session->MarkPlacer().MarkIcons().size(); };
  const std::size_t listedBefore = listed();
  const std::size_t iconsBefore = icons();
  // Precondition for the checks in the loop: the flag must be clear before the demo for its being
  // clear afterwards to mean anything.
  ASSERT_FALSE(session->Marks().Unsaved);

  // Both ways out are tried in one session, the button first, so the second round also shows that
  // the first left nothing behind.
  for (const bool byEscape : {false, true}) {
    session->Demo().StartDemoVideo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Plays(0, session->Demo().DemoPath()); }, deadlineMs));
    if (byEscape) {
      QTest::keyClick(&session->GetFullscreenWindow(), Qt::Key_Escape);
    } else {
      QTest::mouseClick(session->GetFullscreenWindow().ExitTutorialButton(), Qt::LeftButton);
    }
    ASSERT_FALSE(session->Demo().Playing());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Plays(0, video) && Plays(1, other); }, deadlineMs)) << byEscape;
    EXPECT_EQ(session->Videos().PlaylistCount(), 2);
    EXPECT_EQ(session->PlaylistEntries().Entries().size(), 2u);
    EXPECT_EQ(session->Marks().cuevane(), document) << "no new presentation";
    EXPECT_EQ(document->ToString(), before) << "no third collection";
    EXPECT_FALSE(session->Marks().Unsaved);
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed() == listedBefore && icons() == iconsBefore; }, deadlineMs))
        << listed() << " listed, " << icons() << " icons";
    // The marking buttons have to be usable again for the user's own videos.
    for (QWidget* button : session->GetMarkPanel().MarkButtons()) EXPECT_TRUE(button->isEnabled());
  }
}

TEST_F(LayoutsInTheWindow, ClosingTheOnlyVideoThatIsTheDemoLeavesTheEmptyPresentationAsItWas) {
  const std::shared_ptr<Cuevane> document = session->Marks().cuevane();
  const std::string before = document->ToString();
  DemoVideoHandler& demo = session->Demo();
  demo.StartDemoVideo();
  ASSERT_TRUE(QTest::qWaitFor([&] { return session->Videos().VideoReady(); }, deadlineMs));
  // Set by hand while the demo is open, as if something had changed during it. Closing has to
  // return to the state before the demo, when nothing was unsaved.
  session->Marks().Unsaved = true;
  demo.CloseDemoVideo();
  EXPECT_FALSE(session->Fullscreen().IsFullscreen());
  EXPECT_EQ(session->Marks().cuevane(), document) << "no new presentation";
  EXPECT_EQ(document->ToString(), before);
  EXPECT_FALSE(session->Marks().Unsaved);
  EXPECT_EQ(session->Videos().PlaylistCount(), 0);
  EXPECT_TRUE(session->PlaylistEntries().Entries().empty());
}

TEST_F(LayoutsInTheWindow, ClosingTheOnlyDemoEmptiesTheScreensInsteadOfStartingAFreshPresentation) {
  session->Demo().StartDemoVideo();
  ASSERT_TRUE(QTest::qWaitFor([&] { return session->Videos().VideoReady(); }, deadlineMs));
  // Taken while the demo is open, so this compares the document across the closing alone.
  const std::shared_ptr<Cuevane> document = session->Marks().cuevane();
  session->Demo().CloseDemoVideo();
  // The screen lets go of the demo some time after the close, so the path is polled; a screen with
  // no player satisfies this too.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Plays(0, session->Demo().DemoPath()); }, deadlineMs));
  EXPECT_EQ(session->Marks().cuevane(), document);
  EXPECT_EQ(session->Videos().PlaylistCount(), 0);
  EXPECT_FALSE(session->Fullscreen().IsFullscreen());
}

}  // namespace
}  // namespace marvisto
