/*
 * Builds a presentation through the real window, saves it, and checks that a reopened window, the
 * timeline command and the export command agree on it. The test body is one chain, run once per
 * layout: the first session makes the file from wizard answers, a volume, music and a jump, and is
 * destroyed before a second session opens that file. The command-line stages then work from the
 * same saved file, so the order of the blocks matters. Both sessions share the fixture's scratch
 * folder, which also holds the file and the export.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/EditorSession.h"
#include "app/EditorWindow.h"
#include "app/ExportCommand.h"
#include "app/MarkPanel.h"
#include "app/ScreenSet.h"
#include "app/SetUpWizardPanel.h"
#include "app/TimelineCommand.h"
#include "marks/CuevaneController.h"
#include "model/Cuevane.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/DisplaySurface.h"
#include "playback/PlaylistController.h"
#include "playback/PlaylistItemView.h"
#include "playback/UiCuevaneInfoButtonController.h"
#include "playback/UiMarkSeekBarPlacer.h"
#include "playback/VideoInfoButton.h"
#include "playback/VideoInfoButtonController.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"
#include "support/ScratchFolder.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

namespace fs = std::filesystem;

// An upper limit, not a delay: QTest::qWaitFor runs the event loop and returns as soon as its
// condition holds.
constexpr int deadlineMs = 30000;
constexpr int fps = 30;

// One row of the parameter table: the buttons to press and what must come of them. Button numbers
// count from 1; a layoutButton of 0 means that no arrangement is answered, as with four screens.
struct LayoutCase {
  std::string name;
  // The wizard's answers: the screen count, then for two screens side by side (1) or overlaid (2).
  int countButton;
  int layoutButton;
  std::string layoutKey;
  // Where the first screen's picture lands in a 640x360 export.
  QRect firstPicture;
  // The upper screen of an overlay is see-through.
  float secondOpacity;
  // Kept as text because the timeline is matched character by character: 1.0F has to read "1"
  // there.
  std::string secondOpacityText;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

// The frame number the first screen shows in each frame of an export.
std::vector<int> FirstScreenFrames(const fs::path& video, const QRect& picture) {
  QProcess ffmpeg;
  // Decodes to 8-bit grey without headers, so the output is one frame after another with one byte
  // to a pixel.
  ffmpeg.start("ffmpeg", {"-v", "error", "-i", QString::fromStdString(video.string()), "-f", "rawvideo", "-pix_fmt",
                          "gray", "-"});
  EXPECT_TRUE(ffmpeg.waitForFinished(120000));
  const QByteArray pixels = ffmpeg.readAllStandardOutput();
  std::vector<int> numbers;
  const int frameBytes = 640 * 360;
  // Steps by 640 * 360 = 230400 bytes. An incomplete frame at the end is dropped, and empty output
  // gives an empty list.
  for (qsizetype at = 0; at + frameBytes <= pixels.size(); at += frameBytes) {
    // The image borrows the bytes of pixels, 640 to a row; copy() below cuts the picture out into
    // memory of its own.
    const QImage frame(reinterpret_cast<const uchar*>(pixels.constData() + at), 640, 360, 640,
                       QImage::Format_Grayscale8);
    numbers.push_back(TestMedia::FrameNumberOf(frame.copy(picture)));
  }
  return numbers;
}

// A presentation laid out, marked and saved in the real window comes back the same when it is
// opened again, in the dry run and in the export.
class KeptScreens : public testing::TestWithParam<LayoutCase> {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs the test command's X display";
    // The lengths are 8, 9, 10 and 11 s, so each clip reaches past the jump's target at 6 s, and
    // four are enough for the grid.
    for (int i = 0; i < 4; ++i) clips.push_back(TestMedia::Video({.seconds = 8.0 + i, .audio = false}).string());
  }

  // A fatal assertion needs a void function, so a window that is not exposed or active in time is
  // only recorded as a failure and the session is still returned.
  std::unique_ptr<EditorSession> OpenWindow() {
    auto session = std::make_unique<EditorSession>(EditorSession::Options{
        .stage = EditorSession::StageKind::OpenGl, .players = {.audio = false}, .persistentDataFolder = scratch.Path()});
    session->Window().resize(1280, 860);
    session->Window().show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&session->Window()));
    session->Window().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&session->Window()));
    return session;
  }

  // Readiness is asked of the session's videos as a whole, not of this screen. A screen without a
  // player counts as not playing.
  static bool Plays(EditorSession& session, int screen, const std::string& path) {
    const MediaPlayer* player = session.Screens().Displays()[screen]->Player();
    return player && player->MediaPath() == path && session.Videos().VideoReady();
  }

  static VideoPanelHandler& Reference(EditorSession& session) {
    return *session.Videos().GetCurrentVideoPanelHandler();
  }

  // Presses Right once per second and waits for the clock before the next press, so that presses
  // do not pile up. The 999 leaves a millisecond for rounding. A failed wait leaves this helper,
  // not the calling test.
  static void StepSeconds(EditorSession& session, int seconds) {
    for (int i = 0; i < seconds; ++i) {
      const double before = Reference(session).GetCurrentTimeMs();
      QTest::keyClick(&session.Window(), Qt::Key_Right);
      ASSERT_TRUE(QTest::qWaitFor([&] { return Reference(session).GetCurrentTimeMs() >= before + 999; }, deadlineMs));
    }
  }

  // Answers "Playlist Video" for the next screen and picks the clip in the file dialogue.
  static void ChooseClip(EditorSession& session, const std::string& clip) {
    QTest::mouseClick(session.WizardPanel().Buttons()[0], Qt::LeftButton);
    QFileDialog* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<QFileDialog*>(widget); found && found->isVisible()) dialog = found;
          }
          return dialog != nullptr;
        },
        deadlineMs));
    // Emitting the signal stands in for the user's choice; it does not hide the dialogue, hence
    // the close after it.
    emit dialog->fileSelected(QString::fromStdString(clip));
    dialog->close();
  }

  int ScreenCount() const { return GetParam().countButton; }

  ScratchFolder scratch;
  std::vector<std::string> clips;
};

TEST_P(KeptScreens, TheReopenedWindowTheDryRunAndTheExportShowTheScreensAndTakeTheJump) {
  const LayoutCase& layout = GetParam();
  const fs::path saved = scratch.File("talk.cvn");
  const fs::path tone = TestMedia::Audio(3);
  {
    std::unique_ptr<EditorSession> session = OpenWindow();
    session->StartSetUp();
    QTest::mouseClick(session->WizardPanel().Buttons()[layout.countButton - 1], Qt::LeftButton);
    if (layout.layoutButton > 0) {
      QTest::mouseClick(session->WizardPanel().Buttons()[layout.layoutButton - 1], Qt::LeftButton);
    }
    for (int screen = 0; screen < ScreenCount(); ++screen) {
      ChooseClip(*session, clips[screen]);
      ASSERT_TRUE(QTest::qWaitFor([&] { return Plays(*session, screen, clips[screen]); }, deadlineMs)) << screen;
    }
    // The first video at half its volume, through its playlist entry's slider.
    for (VideoInfoButton* entry : VideoInfoButtonController::videoInfoButtons()) {
      // 500 on the slider has to come back as volume 0.5 in the reopened player and in the
      // timeline.
      if (entry->FilePath() == clips[0]) entry->View().volumeSlider->setValue(500);
    }
    session->Music().SetMusic(tone.string(), 0.8F);
    // A jump from 2 s to 6 s on the first screen.
    StepSeconds(*session, 2);
    // The click starts the jump at 2 s; four more steps bring the clock to 6 s, where Return
    // completes it.
    QTest::mouseClick(session->GetMarkPanel().JumpButton(), Qt::LeftButton);
    StepSeconds(*session, 4);
    QTest::keyClick(&session->Window(), Qt::Key_Return);
    ASSERT_EQ(session->MarkList().InfoButtons().size(), 1u);
    // The save waits until the music is no longer being probed; the reopened document must hold
    // its one track.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session->Music().IsProbing(); }, deadlineMs));
    ASSERT_TRUE(session->Marks().SaveCuevane(saved.string()));
  }

  std::unique_ptr<EditorSession> session = OpenWindow();
  ASSERT_TRUE(session->OpenPresentation(saved.string()));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (int screen = 0; screen < ScreenCount(); ++screen) {
          if (!Plays(*session, screen, clips[screen])) return false;
        }
        return true;
      },
      deadlineMs));
  EXPECT_EQ(session->Videos().ScreenCount(), ScreenCount());
  EXPECT_FLOAT_EQ(session->Screens().Displays()[0]->Player()->Volume(), 0.5F);
  EXPECT_FLOAT_EQ(session->Screens().Displays()[1]->Player()->Volume(), 1.0F);
  EXPECT_FLOAT_EQ(session->Screens().Displays()[1]->Alpha(), layout.secondOpacity);
  EXPECT_EQ(session->MarkList().InfoButtons().size(), 1u) << "the mark list as for one screen";
  EXPECT_EQ(session->MarkPlacer().MarkIcons().size(), 2u) << "the jump's icons on the seek bar";
  ASSERT_EQ(session->Marks().cuevane()->audioTracks.size(), 1u);
  std::vector<double> times;
  // Notes the clock at each render, so even a short stay in the skipped stretch is caught, which a
  // look at the end would miss.
  session->Scene().onRender.AddListener([&] { times.push_back(Reference(*session).GetCurrentTimeMs()); });
  QTest::keyClick(&session->Window(), Qt::Key_Space);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Reference(*session).GetCurrentTimeMs() > 6500; }, deadlineMs));
  // The jump leaves at 2000 ms. Up to 300 ms of overrun is accepted, and so is landing on exactly
  // 6000.
  EXPECT_EQ(std::ranges::find_if(times, [](double t) { return t > 2300 && t < 6000; }), times.end())
      << "the window played through the jump";
  // Ends the session while times, which its listener writes to, still exists; as the later local,
  // times would otherwise be destroyed first.
  session.reset();

  std::ostringstream timelineOut, timelineErr;
  ASSERT_EQ(RunTimelineCommand({.file = saved.string(), .fps = fps}, timelineOut, timelineErr), 0) << timelineErr.str();
  const std::string timeline = timelineOut.str();
  EXPECT_NE(timeline.find("layout " + layout.layoutKey + "\n"), std::string::npos) << timeline;
  EXPECT_NE(timeline.find("screen 1 " + clips[0] + " volume 0.5 opacity 1\n"), std::string::npos) << timeline;
  EXPECT_NE(timeline.find("screen 2 " + clips[1] + " volume 1 opacity " + layout.secondOpacityText + "\n"),
            std::string::npos)
      << timeline;
  // With two screens this looks at screen 2 again; with the grid it reaches the fourth.
  EXPECT_NE(timeline.find("screen " + std::to_string(ScreenCount()) + " " + clips[ScreenCount() - 1]),
            std::string::npos)
      << timeline;
  EXPECT_NE(timeline.find("Jump seek 6"), std::string::npos) << timeline;

  const fs::path exported = scratch.File("talk.mp4");
  std::ostringstream exportOut, exportErr;
  ASSERT_EQ(RunExportCommand({.file = saved.string(), .output = exported.string(), .width = 640, .height = 360,
                              .fps = fps},
                             exportOut, exportErr),
            0)
      << exportErr.str();
  const std::vector<int> frames = FirstScreenFrames(exported, layout.firstPicture);
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.front(), 0);
  // At 30 frames a second the jump leaves at frame 60 and lands at 180. Frames 71 to 174 must not
  // appear, which leaves some slack at both ends.
  EXPECT_EQ(std::ranges::find_if(frames, [](int frame) { return frame > 70 && frame < 175; }), frames.end())
      << "the export played through the jump";
  EXPECT_GT(frames.back(), 200) << "the export went on after the jump";
}

// In a 640x360 export, side by side gives each screen a 320x180 picture, placed (360 - 180) / 2 =
// 90 from the top; a grid quarter has that size too but starts at the corner.
INSTANTIATE_TEST_SUITE_P(
    Layouts, KeptScreens,
    testing::Values(LayoutCase{"SideBySide", 2, 1, "sideBySide", QRect(0, 90, 320, 180), 1.0F, "1"},
                    LayoutCase{"Overlaid", 2, 2, "overlaid", QRect(0, 0, 640, 360), 0.5F, "0.5"},
                    LayoutCase{"Grid", 4, 0, "grid", QRect(0, 0, 320, 180), 1.0F, "1"}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

}  // namespace
}  // namespace marvisto
