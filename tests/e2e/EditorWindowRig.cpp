/*
 * Starts an editor session in a real window for the end-to-end tests and sends it input as a user
 * would. Its waits go through WaitFor, which keeps Qt's event loop running until a condition holds
 * or the deadline passes.
 */
#include "EditorWindowRig.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/AddVideoPanel.h"
#include "app/EditorWindow.h"
#include "app/ModalPanelView.h"
#include "platform/ui/CanvasGroup.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"

namespace marvisto {

// The session's options use scratch.Path(), so scratch has to stay declared before session in the
// class.
EditorWindowRig::EditorWindowRig()
    : session(std::make_unique<EditorSession>(EditorSession::Options{.stage = EditorSession::StageKind::OpenGl,
                                                                     .players = {.audio = false},
                                                                     .persistentDataFolder = scratch.Path()})) {
  session->Window().resize(1280, 860);
  session->Window().show();
  QTest::qWaitForWindowExposed(&session->Window());
  // Keyboard shortcuts go to the active window.
  session->Window().activateWindow();
  QTest::qWaitForWindowActive(&session->Window());
}

void EditorWindowRig::TypePathAndEnter(const std::string& path) {
  QLineEdit* field = session->AddVideo().PathField();
  field->setFocus();
  QTest::keyClicks(field, QString::fromStdString(path));
  QTest::keyClick(field, Qt::Key_Return);
}

void EditorWindowRig::AddAndWaitShown(const std::string& path) {
  session->Videos().SetVideo(path);
  WaitFor([&] {
    // Readiness alone could still be that of the video shown before, so the path is compared as
    // well.
    const VideoPanelHandler* first = session->Videos().videoPanels[0].videoPanelHandler;
    return first->FilePath() == path && session->Videos().VideoReady();
  });
}

bool EditorWindowRig::WaitFor(const std::function<bool()>& condition) const {
  return QTest::qWaitFor(condition, deadlineMs);
}

// From frame 120, three frames means waiting for 123 or later, as the count may pass the target
// between two checks.
bool EditorWindowRig::PassFrames(int frames) const {
  const std::int64_t until = session->Scene().GetTime().FrameCount() + frames;
  return WaitFor([&] { return session->Scene().GetTime().FrameCount() >= until; });
}

bool EditorWindowRig::MessageOnTop() const {
  ModalPanelView& panel = session->ModalView();
  if (!panel.isVisible() || panel.Group().Alpha() < 1 || !panel.isEnabled()) return false;
  const QWidget* hit = QApplication::widgetAt(panel.mapToGlobal(panel.rect().center()));
  // The point may fall on a child such as the message label, which counts as the panel too.
  return hit == &panel || panel.isAncestorOf(hit);
}

QString EditorWindowRig::Message() const { return session->ModalView().Message()->text(); }

}  // namespace marvisto
