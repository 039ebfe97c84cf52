#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "EditorWindowRig.h"
#include "app/AlignmentMarker.h"
#include "app/EditorWindow.h"
#include "app/MarkPanel.h"
#include "app/MirrorMimicLayer.h"
#include "app/MirrorMimicPanel.h"
#include "app/MusicAndMirrorMimic.h"
#include "app/MusicPanel.h"
#include "app/TransportPanel.h"
#include "app/WebcamSelectionPanel.h"
#include "app/AddVideoPanel.h"
#include "marks/CuevaneController.h"
#include "model/Cuevane.h"
#include "playback/PlaylistController.h"
#include "playback/PlaylistItemView.h"
#include "playback/WebCamDisplay.h"
#include "playback/WebcamSelectionList.h"
#include "app/ScreenSet.h"
#include "platform/media/MpvFrameGrabber.h"
#include "platform/media/MpvPlayer.h"
#include "platform/ui/Stage.h"
#include "platform/ui/VideoTexture.h"
#include "screens/MirrorMimicFunctionActivator.h"
#include "screens/VideoAlignmentTool.h"
#include "support/LivePicture.h"
#include "support/TestMedia.h"
#include "platform/ui/FeedPreview.h"
#include "screens/WebcamOptionEntry.h"

namespace marvisto {
namespace {

constexpr const char* standInName = "Stand-in webcam";
constexpr int columns = 16;

// The mean brightness of each of a picture's column strips, left to right, over the still colour
// bars at the top of the test pattern.
std::vector<double> ColumnProfile(const QImage& picture) {
  // One fixed pixel format makes grabs from the stage and from the player comparable through the
  // same qGray call.
  const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
  std::vector<double> profile(columns, 0);
  std::vector<int> counts(columns, 0);
  // Rows from 10% up to, but not including, 30% of the height are read. A picture 360 pixels high
  // gives rows 36 to 107.
  for (int y = pixels.height() / 10; y < pixels.height() * 3 / 10; ++y) {
    for (int x = 0; x < pixels.width(); ++x) {
      // Multiplying before the integer division spreads the pixels over the strips: at 640 wide
      // each strip takes 40 pixels, so x = 39 falls in strip 0, x = 40 in strip 1 and x = 639 in
      // strip 15.
      profile[x * columns / pixels.width()] += qGray(pixels.pixel(x, y));
      ++counts[x * columns / pixels.width()];
    }
  }
  // A picture narrower than sixteen pixels, or too low to have a row in the band, leaves strips
  // without samples. Dividing by at least 1 keeps those at 0 instead of dividing by zero.
  for (int column = 0; column < columns; ++column) profile[column] /= std::max(1, counts[column]);
  return profile;
}

// Sums the strip differences and divides by the total brightness of both profiles, so for
// brightnesses the result runs from 0 for equal to 1 for nothing in common. {100, 50} against {50,
// 100} gives 100 / 300, about 0.33. The second profile must be at least as long as the first,
// whose length drives the loop.
double Distance(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0;
  double scale = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    sum += std::abs(a[i] - b[i]);
    scale += std::abs(a[i]) + std::abs(b[i]);
  }
  // Two entirely black profiles have no scale to divide by and count as equal.
  return scale > 0 ? sum / scale : 0;
}

class MusicAndMirrorMimicInWindow : public testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp at once, so the rig stays null. GoogleTest then leaves out the
    // test body but still runs TearDown.
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs the test command's X display";
    // Set before the rig exists, so the session finds the variable from its very start. The final
    // 1 overwrites a value that is already set.
    setenv("MARVISTO_STANDIN_WEBCAM", "av://lavfi:testsrc=size=640x360:rate=30", 1);
    rig = std::make_unique<EditorWindowRig>();
  }
  void TearDown() override { unsetenv("MARVISTO_STANDIN_WEBCAM"); }

  EditorSession& Session() const { return *rig->session; }
  MirrorMimicPanel& Panel() const { return Session().MusicAndOverlay().MirrorMimic(); }

  // Searches the panel afresh on each call, so it can be polled while options come and go. Hidden
  // buttons are passed over, and null means that the device is not on offer at the moment.
  QPushButton* StandInOption() const {
    for (auto* option : Panel().WebcamOptions()->findChildren<QPushButton*>(MirrorMimicFunctionActivator::optionName)) {
      if (option->isVisible() && option->text() == standInName) return option;
    }
    return nullptr;
  }

  // The overlay's part of the stage's picture.
  QImage OverlayPicture() const {
    // The whole stage is grabbed and then cut to the overlay's rectangle in stage pixels, so the
    // result holds whatever is blended there, the video below included.
    Stage& stage = Session().GetStage();
    const QRectF area = stage.PixelsOf(Session().MusicAndOverlay().Layer().Overlay().Transform());
    return stage.Grab().copy(area.toRect());
  }

  std::unique_ptr<EditorWindowRig> rig;
};

TEST_F(MusicAndMirrorMimicInWindow, TheStandInWebcamLiesMirroredOverTheVideoAndComesBackToTheListWhenRemoved) {
  rig->AddAndWaitShown(TestMedia::Video({.seconds = 10, .audio = false}).string());
  Session().MusicAndOverlay().MirrorMimicAction()->trigger();
  ASSERT_TRUE(Panel().isVisible());
  EXPECT_EQ(Panel().WebcamLabel()->text(), "Webcam");
  ASSERT_TRUE(rig->WaitFor([&] { return StandInOption() != nullptr; }));

  QTest::mouseClick(StandInOption(), Qt::LeftButton);
  ASSERT_TRUE(rig->WaitFor([&] { return Session().MirrorMimic().CurrentInUseTexture() != nullptr; }));
  EXPECT_EQ(Panel().WebcamLabel()->text(), standInName);
  // Raised so that the video underneath weighs as little as possible in the strips compared below.
  Panel().OpacitySlider()->setValue(100);
  // The camera's own picture is needed for comparison and is read through the player's handle. The
  // cast gives null for another kind of feed, and the assertion stops the test before the handle
  // is used.
  auto* feed = dynamic_cast<MpvPlayer*>(Session().MirrorMimic().CurrentInUseTexture()->Feed());
  ASSERT_NE(feed, nullptr);
  // A clock past half a second shows that the camera is really delivering before its picture is
  // judged.
  ASSERT_TRUE(rig->WaitFor([&] { return feed->CurrentTimeMs() > 500; }));

  // Declared outside the wait so that the profiles of its last round are still there for the
  // mirror check after it.
  std::vector<double> shown, camera, flipped;
  // The stage shows the camera's picture a frame or two after the camera has it.
  EXPECT_TRUE(rig->WaitFor([&] {
    shown = ColumnProfile(OverlayPicture());
    camera = ColumnProfile(MpvFrameGrabber::Screenshot(feed->Handle()));
    // Reversing the strips mirrors the profile: strip 0 changes places with strip 15, strip 1 with
    // strip 14.
    flipped.assign(camera.rbegin(), camera.rend());
    return Distance(shown, flipped) < 0.1;
  }));
  // Closeness to the flipped picture proves little if the picture is nearly symmetrical, so the
  // unflipped one must be more than twice as far away. Two black pictures fail here too, since 0
  // is not greater than 0.
  EXPECT_GT(Distance(shown, camera), Distance(shown, flipped) * 2) << "the picture is mirrored";

  QTest::mouseClick(Panel().RemoveWebcamButton(), Qt::LeftButton);
  // Checked without a wait: the texture has to be gone when the click returns, while the option
  // may come back to the list later.
  EXPECT_EQ(Session().MirrorMimic().CurrentInUseTexture(), nullptr);
  EXPECT_EQ(Panel().WebcamLabel()->text(), "Webcam");
  EXPECT_TRUE(rig->WaitFor([&] { return StandInOption() != nullptr; })) << "the device is offered again";
}

// With no camera in it, before one is chosen and after it is removed, the overlay leaves the video
// as bright as it is without the mode.
TEST_F(MusicAndMirrorMimicInWindow, TheOverlayWithoutAWebcamLeavesTheVideoUndimmed) {
  rig->AddAndWaitShown(TestMedia::Video({.seconds = 10, .audio = false}).string());
  const auto brightness = [&] {
    const std::vector<double> profile = ColumnProfile(OverlayPicture());
    return std::accumulate(profile.begin(), profile.end(), 0.0) / static_cast<double>(profile.size());
  };
  // The action toggles the mode. It is opened once until the device is listed and closed again, so
  // the reference brightness is taken with the mode off but after the camera search has delivered.
  Session().MusicAndOverlay().MirrorMimicAction()->trigger();
  ASSERT_TRUE(rig->WaitFor([&] { return StandInOption() != nullptr; }));
  Session().MusicAndOverlay().MirrorMimicAction()->trigger();
  const double plain = brightness();
  // A black stage would make the later comparisons meaningless, so a visible picture is demanded
  // first.
  ASSERT_GT(plain, 40);

  Session().MusicAndOverlay().MirrorMimicAction()->trigger();
  // The tolerance follows the reference: a plain brightness of 120 allows 6 either way.
  EXPECT_NEAR(brightness(), plain, plain * 0.05) << "no camera chosen";

  QTest::mouseClick(StandInOption(), Qt::LeftButton);
  ASSERT_TRUE(rig->WaitFor([&] { return Session().MirrorMimic().CurrentInUseTexture() != nullptr; }));
  QTest::mouseClick(Panel().RemoveWebcamButton(), Qt::LeftButton);
  EXPECT_NEAR(brightness(), plain, plain * 0.05) << "camera removed";
}

TEST_F(MusicAndMirrorMimicInWindow, MusicIsListedInOrderAndFollowsPlayAndPause) {
  rig->AddAndWaitShown(TestMedia::Video({.seconds = 10, .audio = false}).string());
  const std::string first = TestMedia::Audio(3).string();
  const std::string second = TestMedia::Audio(4).string();
  Session().Music().SetMusic(first);
  // The first track is given no volume and the second an explicit one, so the document check below
  // covers both the default of 0.5 and a chosen value.
  Session().Music().SetMusic(second, 0.8F);
  ASSERT_TRUE(rig->WaitFor([&] { return Session().Music().Tracks().size() == 2; }));
  MusicPanel& panel = Session().MusicAndOverlay().Music();
  // The slider spans all tracks together: 3 s and 4 s make 7000 ms, with 100 ms of slack for the
  // encoded lengths.
  EXPECT_NEAR(panel.MusicSlider()->maximum(), 7000, 100);
  const auto entries = panel.MusicList()->findChildren<PlaylistItemView*>();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0]->label->text().toStdString(), std::filesystem::path(first).stem().string());
  EXPECT_EQ(Session().Marks().cuevane()->audioTracks,
            (std::vector<AudioTrack>{{first, 0.5F}, {second, 0.8F}}));

  MediaPlayer& music = Session().MusicAndOverlay().MusicPlayer();
  Session().Transport().PlayPauseToggle()->setChecked(true);
  // The playing flag alone could be set with nothing running, so the clock must have moved as
  // well.
  EXPECT_TRUE(rig->WaitFor([&] { return music.IsPlaying() && music.CurrentTimeMs() > 300; }));
  EXPECT_TRUE(rig->WaitFor([&] { return panel.MusicSlider()->value() > 300; }));
  Session().Transport().PlayPauseToggle()->setChecked(false);
  EXPECT_TRUE(rig->WaitFor([&] { return !music.IsPlaying(); }));
}

// Drags the alignment marker by a distance in pixels, as the user does with the mouse.
void DragMarker(QWidget& marker, QPoint by) {
  const QPoint from = marker.rect().center();
  QTest::mousePress(&marker, Qt::LeftButton, Qt::NoModifier, from);
  // No button changes during a move, hence NoButton, while the held left button goes into the
  // state that follows it. The event may live on the stack because sendEvent delivers it before
  // returning.
  QMouseEvent move(QEvent::MouseMove, QPointF(from + by), marker.mapToGlobal(QPointF(from + by)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&marker, &move);
  QTest::mouseRelease(&marker, Qt::LeftButton, Qt::NoModifier, from + by);
}

TEST_F(MusicAndMirrorMimicInWindow, FourMarksDraggedWithTheMouseScaleAndMoveTheBackgroundVideo) {
  rig->AddAndWaitShown(TestMedia::Video({.seconds = 10, .audio = false}).string());
  Session().MusicAndOverlay().MirrorMimicAction()->trigger();
  ASSERT_TRUE(rig->WaitFor([&] { return StandInOption() != nullptr; }));
  QTest::mouseClick(StandInOption(), Qt::LeftButton);
  ASSERT_TRUE(rig->WaitFor([&] { return Session().MirrorMimic().CurrentInUseTexture() != nullptr; }));

  QTest::mouseClick(Panel().AlignButton(), Qt::LeftButton);
  AlignmentMarker& marker = Session().MusicAndOverlay().Marker();
  ASSERT_TRUE(rig->WaitFor([&] { return marker.isVisible(); }));
  EXPECT_EQ(Session().GetMarkPanel().DialogueMessage()->text().toStdString(), VideoAlignmentTool::Prompts()[0]);
  // The webcam person is twice as tall as the video person, and stands 50 pixels further left.
  const std::vector<QPoint> moves{{0, -100}, {0, 100}, {50, -50}, {50, 50}};
  for (std::size_t step = 0; step < moves.size(); ++step) {
    DragMarker(marker, moves[step]);
    QTest::keyClick(&Session().Window(), Qt::Key_Return);
    // After the fourth mark there is no next prompt to wait for; the end of the alignment is
    // awaited below instead.
    if (step + 1 == moves.size()) break;
    // The next drag has to belong to the next mark, so it waits until the dialogue has moved on.
    ASSERT_TRUE(rig->WaitFor([&] {
      return Session().GetMarkPanel().DialogueMessage()->text().toStdString() == VideoAlignmentTool::Prompts()[step + 1];
    }));
  }
  ASSERT_TRUE(rig->WaitFor([&] { return !Session().Alignment().IsAligning(); }));
  const RectTransform& video = Session().Screens().Displays().front()->Transform();
  EXPECT_NEAR(video.localScale.x, 2, 0.01);
  EXPECT_LT(video.anchoredPosition.x, 0) << "moved left, onto the webcam person";
  EXPECT_FALSE(marker.isVisible());
}

TEST_F(MusicAndMirrorMimicInWindow, TheAddBarOffersAWebcamUntilItIsOnAScreen) {
  QPushButton* addWebcam = Session().AddVideo().WebcamButton();
  QTest::mouseClick(addWebcam, Qt::LeftButton);
  WebcamSelectionPanel& selection = Session().MusicAndOverlay().WebcamSelection();
  ASSERT_TRUE(rig->WaitFor([&] { return selection.isVisible(); }));
  auto* option = selection.findChild<WebcamOptionEntry*>(WebcamSelectionList::optionName);
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(option->DeviceName(), standInName);
  EXPECT_TRUE(rig->WaitFor([&] { return ShowsTestPattern(option->Preview().Picture()); }))
      << "its preview shows the live picture";
  EXPECT_TRUE(option->Preview().Mirrored());
  QTest::mouseClick(&option->Button(), Qt::LeftButton);
  // The panel must close within the click itself, whereas the screen gets its texture only once
  // the camera opens, so that is polled.
  EXPECT_FALSE(selection.isVisible());
  ASSERT_TRUE(rig->WaitFor([&] { return Session().Screens().Displays().front()->Texture() != nullptr; }));
  EXPECT_TRUE(Session().Screens().Displays().front()->Transform().Mirrored());

  // With the device now on a screen, the same button has to answer with a message and leave the
  // panel closed.
  QTest::mouseClick(addWebcam, Qt::LeftButton);
  EXPECT_TRUE(rig->WaitFor([&] { return rig->MessageOnTop(); }));
  EXPECT_EQ(rig->Message().toStdString(), WebCamDisplay::noMoreWebcamsMessage);
  EXPECT_FALSE(selection.isVisible());
}

TEST_F(MusicAndMirrorMimicInWindow, AnOpenedPresentationBringsItsMusicBackInOrder) {
  const std::string video = TestMedia::Video({.seconds = 10, .audio = false}).string();
  // The longer track comes first and the two volumes differ, so swapped or sorted tracks would be
  // noticed.
  const std::string first = TestMedia::Audio(4).string();
  const std::string second = TestMedia::Audio(3).string();
  const std::filesystem::path file = rig->scratch.File("with-music.cvn");
  // The paths are pasted into the JSON without escaping, so they must hold no quotes or
  // backslashes. The temporary stream closes at the end of the statement, which puts the whole
  // text on disk before the file is opened.
  std::ofstream(file) << R"({"markCollections":[{"marks":[],"DurationSec":10.0,"bl":"Clip","bm":")" << video
                      << R"(","bp":1.0,"bq":1.0}],"audioTracks":[{"ow":")" << first << R"(","ox":0.25},{"ow":")"
                      << second << R"(","ox":0.75}],"playbackType":0})";
  ASSERT_TRUE(Session().OpenPresentation(file.string()));
  ASSERT_TRUE(rig->WaitFor([&] { return Session().Music().Tracks().size() == 2; }));
  EXPECT_EQ(Session().Music().Tracks()[0].fileName, first);
  // Exact comparison works because 0.25 and 0.75 have exact binary values.
  EXPECT_EQ(Session().Music().Tracks()[0].volume, 0.25F);
  EXPECT_EQ(Session().Music().Tracks()[1].fileName, second);
  EXPECT_EQ(Session().Music().Tracks()[1].volume, 0.75F);
  EXPECT_EQ(Session().MusicAndOverlay().Music().MusicList()->findChildren<PlaylistItemView*>().size(), 2);
  EXPECT_FALSE(Session().Marks().Unsaved) << "opening is no change of the user's";
}

}  // namespace
}  // namespace marvisto
