/*
 * Runs the editor window together with its services: the console, sharing by e-mail, the demo and
 * the usage record. The web side is a loopback service, and preferences, cache and data live in a
 * scratch folder. Start can be called again within a test to act as a restart on the same folder,
 * which is how a stored consent comes into force. The tests act through keys, menu actions and
 * panels, then look at the widgets, at the requests received or at the file written.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "app/ConsoleWindow.h"
#include "app/EditorSession.h"
#include "app/EditorWindow.h"
#include "app/SharePanel.h"
#include "marks/CuevaneController.h"
#include "model/Cuevane.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "playback/DemoPresentation.h"
#include "playback/VideoPanelController.h"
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
    Start();
  }

  void Start() {
    // The old session has to be gone before the new one opens the same data folder. Assigning
    // alone would construct the new one first and destroy the old one afterwards.
    session.reset();
    session = std::make_unique<EditorSession>(EditorSession::Options{
        .stage = EditorSession::StageKind::OpenGl,
        .players = {.audio = false},
        .persistentDataFolder = scratch.Path() / "data",
        .services = {.deployment = service.Settings("ok"),
                     .dataFolder = scratch.Path() / "cache",
                     .mediaFolder = std::filesystem::path(MARVISTO_TEST_DATA_DIR) / ".." / ".." / "assets" / "media"}});
    session->Window().resize(1280, 860);
    session->Window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&session->Window()));
    session->Window().activateWindow();
    // The tests below depend on keyboard focus and shortcuts, which need the window to be the
    // active one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&session->Window()));
  }

  std::string ModalMessage() const {
    // The label is found by name whether or not it is showing, so this can be polled while waiting
    // for a message.
    return session->Window().findChild<QLabel*>(QStringLiteral("modalMessage"))->text().toStdString();
  }

  // The service and the folder come before the session in this list, so they outlive it when the
  // fixture is destroyed.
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

  // Takes the focus out of the text field, as the back-quote would otherwise be typed there again.
  session->Window().centralWidget()->setFocus();
  // Logged while the console is still hidden, so finding it afterwards shows that entries are
  // collected before it is opened.
  Log::Warning("a warning for the console");
  // Sent to whichever widget has the focus, as a real key press would be. Once the console is
  // open, that may be a different widget from before.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_QuoteLeft, Qt::NoModifier);
  ASSERT_TRUE(console.isVisible());
  const auto found = console.List()->findItems(QStringLiteral("a warning for the console"), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  // Warnings are told apart by this yellow.
  EXPECT_EQ(found[0]->foreground().color(), QColor(255, 235, 4));
  QTest::mouseClick(console.ClearButton(), Qt::LeftButton);
  EXPECT_EQ(console.List()->count(), 0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_QuoteLeft, Qt::NoModifier);
  EXPECT_FALSE(console.isVisible());
}

// File > Share by e-mail opens the panel, Escape closes it; the address typed and Enter send the
// presentation to the loopback mailer, and the panel closes with "Shared!".
TEST_F(ServicesInWindow, SharingByEmailFromTheFileMenuSaysShared) {
  SharePanel& panel = *session->Services().sharePanel;
  // The menu entry's shortcut is used, so the menu itself need not be opened.
  QTest::keyClick(&session->Window(), Qt::Key_M, Qt::ControlModifier);
  ASSERT_TRUE(panel.isVisible());
  QTest::keyClick(panel.Address(), Qt::Key_Escape);
  EXPECT_FALSE(panel.isVisible());
  QTest::keyClick(&session->Window(), Qt::Key_M, Qt::ControlModifier);
  ASSERT_TRUE(panel.isVisible());
  // The panel can be visible before its address field has the keyboard, and a user could type only
  // after that.
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel.Address()->hasFocus(); }, deadlineMs));
  QTest::keyClicks(panel.Address(), QStringLiteral("ana@example.org"));
  QTest::keyClick(panel.Address(), Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ModalMessage() == "Shared!"; }, deadlineMs)) << ModalMessage();
  EXPECT_FALSE(panel.isVisible());
  int mails = 0;
  for (const QJsonValue& request : service.Received("ok")) {
    // Other requests may reach the same deployment, so only those to the mailer are counted.
    // Exactly one means that Enter did not send twice.
    if (request.toObject().value("endpoint").toString() == "mailer") ++mails;
  }
  EXPECT_EQ(mails, 1);
}

// Help > Play the demo video opens the built-in demo presentation and plays it.
TEST_F(ServicesInWindow, TheHelpMenuPlaysTheDemoVideo) {
  QAction* demo = nullptr;
  for (QAction* action : session->Window().Menu(QObject::tr("&Help"))->actions()) {
    // Actions are matched by their translated text, including the ampersand that marks the access
    // key. A changed menu text leaves the pointer null and stops the test at the ASSERT.
    if (action->text() == QObject::tr("Play the &demo video")) demo = action;
  }
  ASSERT_NE(demo, nullptr);
  demo->trigger();
  const auto collections = session->Marks().cuevane()->GetCollections();
  ASSERT_FALSE(collections.empty());
  // A collection without a file path gives an empty string here, which then fails the comparison
  // below.
  const std::string path = collections[0].FilePath.value_or("");
  EXPECT_TRUE(path.ends_with(DemoPresentation::videoFileName)) << path;
  ASSERT_TRUE(QTest::qWaitFor([&] { return session->Videos().IsPlaying(); }, deadlineMs));
}

// With consent given, opening a presentation is recorded in the analytics file from the next
// start on; after "Send anonymous usage data" is unticked nothing more is.
TEST_F(ServicesInWindow, UsageEventsAreRecordedWithConsentAndStopWhenItIsWithdrawn) {
  session->Prefs().SetInt("analytics", 1);
  session->Prefs().Save();
  // Consent is written to the preferences and then takes effect through a restart, so saving has
  // to come before this.
  Start();
  const std::string document = (std::filesystem::path(MARVISTO_TEST_DATA_DIR) / "one-speed-mark.cvn").string();
  ASSERT_TRUE(session->OpenPresentation(document));
  const auto eventsFile = scratch.Path() / "data" / "analytics.jsonl";
  // Reads the file afresh on each call, so the results before and after an action can be compared.
  // A missing file gives no lines.
  const auto lines = [&] {
    std::ifstream in(eventsFile);
    std::vector<std::string> read;
    for (std::string line; std::getline(in, line);) read.push_back(line);
    return read;
  };
  ASSERT_FALSE(lines().empty());
  EXPECT_NE(lines().back().find(R"("event":"cvnFileLoaded")"), std::string::npos) << lines().back();
  const std::size_t before = lines().size();

  QAction* usageData = nullptr;
  for (QAction* action : session->Window().Menu(QObject::tr("&Help"))->actions()) {
    if (action->text() == QObject::tr("Send anonymous &usage data")) usageData = action;
  }
  ASSERT_NE(usageData, nullptr);
  // Triggering a checkable action flips it. Setting it to checked first makes sure that the
  // trigger unticks it, whatever the state was before.
  usageData->setChecked(true);
  usageData->trigger();
  // Refusal is stored as -1, consent as 1.
  EXPECT_EQ(session->Prefs().GetInt("analytics"), -1);
  // The same document wrote an event above, so an unchanged line count shows that recording has
  // stopped.
  ASSERT_TRUE(session->OpenPresentation(document));
  EXPECT_EQ(lines().size(), before);
}

}  // namespace
}  // namespace marvisto
