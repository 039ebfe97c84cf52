/*
 * Opens the editor in a real window, gives it a command it cannot carry out, or an update check,
 * and waits for the exact words in the modal panel. Each test prepares the deployment settings
 * first and hands them to Start, which builds the session and shows its window; only then does it
 * send a key, a click or a menu action. A loopback web service stands in for the real one, and a
 * scratch folder holds the editor's data.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "app/AddVideoPanel.h"
#include "app/EditorSession.h"
#include "app/EditorWindow.h"
#include "app/ModalPanelView.h"
#include "app/SharePanel.h"
#include "platform/sys/Webcams.h"
#include "services/AnalyticsConsent.h"
#include "support/LoopbackWebService.h"
#include "support/ScratchFolder.h"

namespace marvisto {
namespace {

constexpr int deadlineMs = 20000;

// The editor's answers to commands that cannot do what they name, said when the user asks.
class AnswersInWindow : public testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so no session is created on another
  // platform.
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs the test command's X display";
  }

  void Start(DeploymentSettings deployment, bool askConsent = false) {
    session = std::make_unique<EditorSession>(EditorSession::Options{
        .stage = EditorSession::StageKind::OpenGl,
        .players = {.audio = false},
        .persistentDataFolder = scratch.Path() / "data",
        .services = {.deployment = std::move(deployment), .askAnalyticsConsent = askConsent}});
    session->Window().resize(1280, 860);
    session->Window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&session->Window()));
    session->Window().activateWindow();
    // Key presses such as Ctrl+M need an active window, so Start goes no further until it is one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&session->Window()));
  }

  // Matches the translated label with its & mark included, and gives null when no entry has that
  // text.
  QAction* HelpAction(const QString& text) const {
    for (QAction* action : session->Window().Menu(QObject::tr("&Help"))->actions()) {
      if (action->text() == text) return action;
    }
    return nullptr;
  }

  bool WaitForMessage(const std::string& message) const {
    return QTest::qWaitFor(
        [&] { return session->ModalView().isVisible() && Message() == message; }, deadlineMs);
  }

  std::string Message() const { return session->ModalView().Message()->text().toStdString(); }

  // Members are destroyed in reverse order, so the session goes first, while its data folder and
  // the web service still exist.
  LoopbackWebService service;
  ScratchFolder scratch;
  std::unique_ptr<EditorSession> session;
};

struct UpdateCase {
  const char* name;
  const char* mode;
  const char* message;
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CheckForUpdatesInWindow : public AnswersInWindow, public testing::WithParamInterface<UpdateCase> {};

// The running build is 0.1.0: the same number published is no update, and a service that cannot
// be reached says so rather than nothing.
TEST_P(CheckForUpdatesInWindow, HelpCheckForUpdatesSaysWhatItFound) {
  DeploymentSettings deployment = service.Settings(GetParam().mode);
  // The host is replaced by a local port where no service is expected to answer. This has to come
  // before Start, which passes the settings on to the session.
  if (std::string(GetParam().mode) == "refused") deployment.webServiceHost = "https://127.0.0.1:1";
  Start(deployment);
  QAction* check = HelpAction(QObject::tr("Check for &updates"));
  ASSERT_NE(check, nullptr);
  check->trigger();
  EXPECT_TRUE(WaitForMessage(GetParam().message)) << Message();
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, CheckForUpdatesInWindow,
    testing::Values(UpdateCase{"SameVersion", "version-0.1.0", "Marvisto is up to date."},
                    UpdateCase{"Newer", "version-0.2.0",
                               "A new version of Marvisto is available [v0.2.0]. Would you like to update?"},
                    UpdateCase{"Offline", "refused", "Could not reach the update service."}),
    [](const testing::TestParamInfo<UpdateCase>& info) { return info.param.name; });

TEST_F(AnswersInWindow, SharingByEmailThatIsNotSetUpSaysSoBeforeAnAddressIsAsked) {
  DeploymentSettings deployment = service.Settings("ok");
  // Only the mailer key is taken out of otherwise working settings, so the message has to come
  // from its absence.
  deployment.mailerApiKey.clear();
  Start(deployment);
  QTest::keyClick(&session->Window(), Qt::Key_M, Qt::ControlModifier);
  EXPECT_TRUE(WaitForMessage("Sharing by e-mail is not set up on this computer.")) << Message();
  EXPECT_FALSE(session->Services().sharePanel->isVisible());
}

TEST_F(AnswersInWindow, APrivacyPolicyThatIsNotSetUpSaysSoAndAsksAgain) {
  Start(DeploymentSettings{}, true);
  ASSERT_TRUE(WaitForMessage(AnalyticsConsent::question)) << Message();
  // The question and the message share one panel and one Cancel button, so each text is awaited
  // before the next click; a click sent too early would answer the wrong one.
  QTest::mouseClick(session->ModalView().CancelButton(), Qt::LeftButton);
  EXPECT_TRUE(WaitForMessage("The privacy policy is not set up on this computer.")) << Message();
  QTest::mouseClick(session->ModalView().CancelButton(), Qt::LeftButton);
  EXPECT_TRUE(WaitForMessage(AnalyticsConsent::question)) << Message();
}

TEST_F(AnswersInWindow, AddWebcamWithoutAnyWebcamSaysNoneWasFound) {
  // The message can appear only where no webcam is attached, so other machines skip the test.
  if (!Webcams::List().empty()) GTEST_SKIP() << "this machine has a webcam";
  Start(DeploymentSettings{});
  QTest::mouseClick(session->AddVideo().WebcamButton(), Qt::LeftButton);
  EXPECT_TRUE(WaitForMessage("No webcam was found on this computer.")) << Message();
}

}  // namespace
}  // namespace marvisto
