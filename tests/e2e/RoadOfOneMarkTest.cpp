/*
 * Follows a single jump mark from typing the video's path to playing across the jump. The steps
 * build on one another: the video must be ready before stepping, the start is set at 12 s, the end
 * at 30 s, and only then are the list, the icons and the autosaved file checked. Playback from the
 * beginning then records the player's time at each render, which shows whether the section in
 * between was left out.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/AddVideoPanel.h"
#include "app/EditorSession.h"
#include "app/EditorWindow.h"
#include "app/MarkPanel.h"
#include "app/TransportPanel.h"
#include "marks/CuevaneController.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Stage.h"
#include "playback/CuevaneInfoButton.h"
#include "playback/UiCuevaneInfoButtonController.h"
#include "playback/UiMarkSeekBarPlacer.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"
#include "support/ScratchFolder.h"
#include "support/StagePicture.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

// An upper limit for each single wait, which ends as soon as its condition holds. The longest one
// has to cover about 12 s of real playback up to the jump.
constexpr int deadlineMs = 30000;

// A file that cannot be opened gives an empty string, so the caller's search for text fails as an
// ordinary check.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One user, one mark, in the real window with real players: the jump is authored with the mouse
// and the keyboard and then taken while playing.
class RoadOfOneMark : public testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs the test command's X display";
    video = TestMedia::Video({.seconds = 40, .audio = false});
    session = std::make_unique<EditorSession>(EditorSession::Options{
        .stage = EditorSession::StageKind::OpenGl, .players = {.audio = false}, .persistentDataFolder = scratch.Path()});
    session->Window().resize(1280, 860);
    session->Window().show();
    // The window has to be on screen before it can be made active, hence the two waits in this
    // order.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&session->Window()));
    // Keyboard shortcuts go to the active window.
    session->Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&session->Window()));
  }

  // Dereferences the current player, so it is for use once a video is ready.
  VideoPanelHandler& Reference() { return *session->Videos().GetCurrentVideoPanelHandler(); }

  // Each key press steps a second, as the user would tap the arrow key.
  void StepForward(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      const double before = Reference().GetCurrentTimeMs();
      QTest::keyClick(&session->Window(), Qt::Key_Right);
      // Waits for each step to land before the next press, so that twelve presses add up to 12 s.
      // The 1 ms allowance absorbs rounding in the reported time.
      ASSERT_TRUE(QTest::qWaitFor([&] { return Reference().GetCurrentTimeMs() >= before + 999; }, deadlineMs));
    }
  }

  // Declared before the session and therefore destroyed after it, so the folder is still there
  // while the session shuts down.
  ScratchFolder scratch;
  std::filesystem::path video;
  std::unique_ptr<EditorSession> session;
};

TEST_F(RoadOfOneMark, AJumpAuthoredAt12sEndingAt30sIsTakenWhenPlaying) {
  // The video is added by typing its path.
  QTest::keyClicks(session->AddVideo().PathField(), QString::fromStdString(video.string()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return session->AddVideo().ApplyButton()->isEnabled(); }, deadlineMs));
  QTest::mouseClick(session->AddVideo().ApplyButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return session->Videos().VideoReady(); }, deadlineMs));

  StepForward(12);
  QTest::mouseClick(session->GetMarkPanel().JumpButton(), Qt::LeftButton);
  EXPECT_FALSE(session->Videos().IsPlaying());
  EXPECT_EQ(session->MarkPlacer().MarkIcons().size(), 1u) << "the start icon";
  EXPECT_TRUE(session->GetMarkPanel().Dialogue()->isVisible());

  // 12 s plus 18 steps puts the end at 30 s.
  StepForward(18);
  QTest::keyClick(&session->Window(), Qt::Key_Return);
  EXPECT_FALSE(session->GetMarkPanel().Dialogue()->isVisible());

  const auto& buttons = session->MarkList().InfoButtons();
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_TRUE(buttons[0]->Information().contains(QStringLiteral("00:12.00"))) << buttons[0]->Information().toStdString();
  EXPECT_TRUE(buttons[0]->Information().contains(QStringLiteral("00:30.00"))) << buttons[0]->Information().toStdString();
  EXPECT_EQ(session->MarkPlacer().MarkIcons().size(), 2u) << "start and end icons";
  const std::string autosaved = ReadText(scratch.Path() / "temp.cvn");
  // The file is read without waiting, so confirming the mark has to have saved it already. The
  // 12.0 and 30.0 are the two positions stepped to.
  EXPECT_NE(autosaved.find(R"({"bc":12.0,"bd":30.0,"be":3,"bf":0})"), std::string::npos) << autosaved;

  // Back to the start, and play.
  QTest::keyClick(&session->Window(), Qt::Key_Home);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Reference().GetCurrentTimeMs() < 100; }, deadlineMs));
  std::vector<double> times;
  // Sampling at each render catches a brief visit to the skipped section, which looking only at
  // the final time would miss.
  session->Scene().onRender.AddListener([&] { times.push_back(Reference().GetCurrentTimeMs()); });
  QTest::keyClick(&session->Window(), Qt::Key_Space);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Reference().GetCurrentTimeMs() > 30500; }, deadlineMs));

  // Up to 300 ms past the start is allowed for the jump to take effect. The upper bound is
  // exclusive, so landing exactly on 30000 is fine.
  const auto skipped = std::ranges::find_if(times, [](double t) { return t > 12300 && t < 30000; });
  // The message is built only when the check fails, which is when the iterator points at a real
  // sample.
  EXPECT_EQ(skipped, times.end()) << "played through the skipped section at " << *skipped << " ms";
  const int frame = TestMedia::FrameNumberOf(VisibleAreaOf(session->GetStage().Grab()));
  // At 30 frames a second, 30 s is frame 900. This checks the picture itself, as the reported time
  // could be right while an old frame is still shown.
  EXPECT_GE(frame, 30 * 30) << "the picture shows frame " << frame;
}

}  // namespace
}  // namespace marvisto
