/*
 * Drives the video export from the File menu of an editor window on an X display. Both tests
 * replace the export's file question with a lambda that records the offered path and returns a
 * scripted answer. One answers with a path, lets the render begin, cancels it and looks for
 * leftovers; the other answers with an empty path and checks the offered name alone. Both wait for
 * VideoReady before they trigger the menu entry.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/EditorSession.h"
#include "app/EditorWindow.h"
#include "app/ExportVideoDialog.h"
#include "app/ExportVideoMenu.h"
#include "playback/VideoPanelController.h"
#include "support/ScratchFolder.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

namespace fs = std::filesystem;

// An upper bound for the waits on loading and rendering. qWaitFor returns as soon as its condition
// holds, so a passing run does not spend the 30 seconds.
constexpr int deadlineMs = 30000;

// Compares translated texts with their ampersands, so callers pass the same tr() string as the
// menu uses. Gives null when no entry matches.
QAction* FileMenuEntry(EditorWindow& window, const QString& text) {
  for (QAction* menu : window.menuBar()->actions()) {
    if (!menu->menu() || menu->text() != QObject::tr("&File")) continue;
    for (QAction* entry : menu->menu()->actions()) {
      if (entry->text() == text) return entry;
    }
  }
  return nullptr;
}

// The real window: File > Export video asks where, shows its progress as it renders the open
// presentation, and Cancel stops it without leaving a file.
TEST(ExportFromWindow, ProgressMovesAndCancelLeavesNoFile) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs the test command's X display";
  ScratchFolder scratch;
  // The render must still be running when Cancel is clicked; a very short clip could be finished
  // by then.
  const fs::path video = TestMedia::Video({.seconds = 20, .audio = false});
  const fs::path document = scratch.File("talk.cvn");
  std::ofstream(document) << R"({"markCollections":[{"marks":[{"bc":1.0,"bd":6.0,"be":3,"bf":0}],"DurationSec":20.0,)"
                          << R"("bm":")" << video.string() << R"("}],"audioTracks":[],"playbackType":0})";
  const fs::path outputs = scratch.File("videos");
  // The export gets a folder of its own, so the emptiness check at the end is not upset by
  // talk.cvn or the session's data.
  fs::create_directory(outputs);

  EditorSession session({.stage = EditorSession::StageKind::OpenGl,
                         .players = {.audio = false},
                         .persistentDataFolder = scratch.Path() / "data"});
  session.Window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&session.Window()));
  ASSERT_TRUE(session.OpenPresentation(document.string()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return session.Videos().VideoReady(); }, deadlineMs));
  QString suggested;
  session.ExportMenu().SetAskForOutput([&](const QString& offered) {
    suggested = offered;
    return QString::fromStdString((outputs / "talk").string());
  });

  QAction* entry = FileMenuEntry(session.Window(), QObject::tr("&Export video..."));
  ASSERT_NE(entry, nullptr);
  entry->trigger();

  // talk.cvn is offered as talk.mp4. There is no wait here: the question has to be put while
  // trigger() is still running.
  EXPECT_TRUE(suggested.endsWith("/talk.mp4")) << suggested.toStdString();
  ExportVideoDialog* dialogue = session.ExportMenu().RunningDialog();
  ASSERT_NE(dialogue, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogue));
  // A value above zero shows that rendering is under way, so the click below interrupts real work
  // and not a dialogue that has yet to start.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogue->Progress()->value() > 0; }, deadlineMs));
  QTest::mouseClick(dialogue->CancelButton(), Qt::LeftButton);

  // Checked without a wait, so the dialogue must be gone and the partial output removed by the
  // time the click returns.
  EXPECT_EQ(session.ExportMenu().RunningDialog(), nullptr);
  EXPECT_TRUE(fs::is_empty(outputs));
}

// A presentation not yet saved is proposed under the name the window's title gives it.
TEST(ExportFromWindow, ANewPresentationIsProposedUnderItsOwnName) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs the test command's X display";
  ScratchFolder scratch;
  EditorSession session({.stage = EditorSession::StageKind::OpenGl,
                         .players = {.audio = false},
                         .persistentDataFolder = scratch.Path() / "data"});
  session.Window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&session.Window()));
  session.Videos().SetVideo(TestMedia::Video({.seconds = 20, .audio = false}).string());
  ASSERT_TRUE(QTest::qWaitFor([&] { return session.Videos().VideoReady(); }, deadlineMs));
  QString suggested;
  session.ExportMenu().SetAskForOutput([&](const QString& offered) {
    suggested = offered;
    // An empty path is the answer of a user who closes the question without choosing.
    return QString();
  });

  FileMenuEntry(session.Window(), QObject::tr("&Export video..."))->trigger();

  EXPECT_TRUE(suggested.endsWith("/Untitled.mp4")) << suggested.toStdString();
}

}  // namespace
}  // namespace marvisto
