#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/ConsoleWindow.h"
#include "app/EditorSession.h"
#include "app/EditorWindow.h"
#include "app/SharePanel.h"
#include "platform/log/Log.h"
#include "services/ModalPanel.h"
#include "support/LoopbackWebService.h"
#include "support/ScratchFolder.h"

namespace marvisto {
namespace {

constexpr int deadlineMs = 20000;

class ServicesInWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs the test command's X display";
    session = std::make_unique<EditorSession>(EditorSession::Options{
        .stage = EditorSession::StageKind::OpenGl,
        .players = {.audio = false},
        .persistentDataFolder = scratch.Path() / "data",
        .services = {.deployment = service.Settings("ok"), .dataFolder = scratch.Path() / "cache"}});
    session->Window().resize(1280, 860);
    session->Window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&session->Window()));
    session->Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&session->Window()));
  }

  std::string ModalMessage() const {
    return session->Window().findChild<QLabel*>(QStringLiteral("modalMessage"))->text().toStdString();
  }

  LoopbackWebService service;
  ScratchFolder scratch;
  std::unique_ptr<EditorSession> session;
};

// The back-quote shows the console over the window unless a text field has the keyboard, where it
// is typed like any other character.
TEST_F(ServicesInWindow, TheBackQuoteTogglesTheConsoleButTypesInTextFields) {
  ConsoleWindow& console = *session->Services().consoleWindow;
  auto* pathField = session->Window().findChild<QLineEdit*>();
  ASSERT_NE(pathField, nullptr);
  pathField->setFocus();
  QTest::keyClick(pathField, Qt::Key_QuoteLeft, Qt::NoModifier);
  EXPECT_EQ(pathField->text(), "`");
  EXPECT_FALSE(console.isVisible());

  session->Window().centralWidget()->setFocus();
  Log::Warning("a warning for the console");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_QuoteLeft, Qt::NoModifier);
  ASSERT_TRUE(console.isVisible());
  const auto found = console.List()->findItems(QStringLiteral("a warning for the console"), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found[0]->foreground().color(), QColor(255, 235, 4));
  QTest::mouseClick(console.ClearButton(), Qt::LeftButton);
  EXPECT_EQ(console.List()->count(), 0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_QuoteLeft, Qt::NoModifier);
  EXPECT_FALSE(console.isVisible());
}

// File > Share by e-mail opens the panel; the address typed and Enter send the presentation to the
// loopback mailer, and the panel closes with "Shared!".
TEST_F(ServicesInWindow, SharingByEmailFromTheFileMenuSaysShared) {
  QTest::keyClick(&session->Window(), Qt::Key_M, Qt::ControlModifier);
  SharePanel& panel = *session->Services().sharePanel;
  ASSERT_TRUE(panel.isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel.Address()->hasFocus(); }, deadlineMs));
  QTest::keyClicks(panel.Address(), QStringLiteral("ana@example.org"));
  QTest::keyClick(panel.Address(), Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ModalMessage() == "Shared!"; }, deadlineMs)) << ModalMessage();
  EXPECT_FALSE(panel.isVisible());
  int mails = 0;
  for (const QJsonValue& request : service.Received("ok")) {
    if (request.toObject().value("endpoint").toString() == "mailer") ++mails;
  }
  EXPECT_EQ(mails, 1);
}

}  // namespace
}  // namespace marvisto
