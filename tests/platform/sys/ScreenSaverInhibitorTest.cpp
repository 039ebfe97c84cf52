/*
 * Tests the inhibitor against a private D-Bus daemon on which a fake screen saver answers. The
 * fixture starts the daemon and points the session bus at it, and a test then calls
 * OfferTheService if the screen saver should exist. Calls and replies travel asynchronously, so
 * results are awaited with qWaitFor, which also runs the event loop that delivers them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <memory>
#include <vector>

#include "platform/sys/ScreenSaverInhibitor.h"

namespace marvisto {
namespace {

// An upper limit and not a delay: the waits end as soon as their condition holds.
constexpr int deadlineMs = 5000;

// The desktop's screen saver as far as the inhibitor meets it: hands out cookies and takes them back.
class FakeScreenSaver : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return {}; }
  // Tells calls apart by member name alone and records the first argument of each: the
  // application's name for Inhibit, the cookie for UnInhibit. Returning false leaves any other
  // call to QtDBus as unhandled.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() == QStringLiteral("Inhibit")) {
      inhibitedBy.push_back(message.arguments().value(0).toString());
      // The cookie is sent before it is counted up, so the first caller gets 41 and the next 42.
      connection.send(message.createReply(QVariant::fromValue(nextCookie++)));
      return true;
    }
    if (message.member() == QStringLiteral("UnInhibit")) {
      released.push_back(message.arguments().value(0).toUInt());
      connection.send(message.createReply());
      return true;
    }
    return false;
  }

  std::vector<QString> inhibitedBy;
  std::vector<uint> released;
  uint nextCookie = 41;
};

// A session bus of the test's own, so nothing of the machine's desktop is touched.
class ScreenSaverInhibitorTest : public testing::Test {
 protected:
  // The order matters: the daemon has to print its address before the variable can be set, and the
  // variable must be set before sessionBus() is first used, since that is when QtDBus looks it up.
  void SetUp() override {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) GTEST_SKIP() << "no dbus-daemon on this machine";
    // With --nofork the daemon stays this process's child, so TearDown can kill it; the address
    // goes to standard output, where it is read below.
    bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    ASSERT_TRUE(bus.waitForReadyRead(deadlineMs));
    const QByteArray address = bus.readLine().trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    // A second connection plays the desktop's side, so the fake is reached through the daemon as
    // another program would be.
    service =
        std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(QString::fromUtf8(address), "screensaver"));
  }

  void TearDown() override {
    // TearDown also runs after a skipped SetUp, when no daemon was started.
    if (bus.state() == QProcess::NotRunning) return;
    bus.kill();
    bus.waitForFinished();
  }

  // Kept out of SetUp so that a test can run without the service. The object is registered before
  // the name, so whoever finds the name can already be answered.
  void OfferTheService() {
    ASSERT_TRUE(service->registerVirtualObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &screenSaver));
    ASSERT_TRUE(service->registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
  }

  QProcess bus;
  std::unique_ptr<QDBusConnection> service;
  FakeScreenSaver screenSaver;
};

TEST_F(ScreenSaverInhibitorTest, KeepsTheDisplayAwakeUntilGivenBack) {
  OfferTheService();
  ScreenSaverInhibitor inhibitor(QStringLiteral("Marvisto"), QStringLiteral("Presenting"));
  inhibitor.SetSleepTimeout(DisplaySleep::Timeout::NeverSleep);
  // Inhibited() turns true only when the reply with the cookie has come in.
  ASSERT_TRUE(QTest::qWaitFor([&] { return inhibitor.Inhibited(); }, deadlineMs));
  EXPECT_EQ(screenSaver.inhibitedBy, std::vector<QString>{QStringLiteral("Marvisto")});
  // Repeating the current setting must not ask for a second cookie, which the count at the end
  // checks.
  inhibitor.SetSleepTimeout(DisplaySleep::Timeout::NeverSleep);
  inhibitor.SetSleepTimeout(DisplaySleep::Timeout::SystemSetting);
  // The state changes at once, while the release still has to cross the bus and is awaited next.
  EXPECT_FALSE(inhibitor.Inhibited());
  EXPECT_TRUE(QTest::qWaitFor([&] { return screenSaver.released == std::vector<uint>{41}; }, deadlineMs));
  EXPECT_EQ(screenSaver.inhibitedBy.size(), 1u) << "asked once";
}

TEST_F(ScreenSaverInhibitorTest, GivenBackBeforeTheAnswerCameItIsReleasedOnArrival) {
  OfferTheService();
  ScreenSaverInhibitor inhibitor(QStringLiteral("Marvisto"), QStringLiteral("Presenting"));
  inhibitor.SetSleepTimeout(DisplaySleep::Timeout::NeverSleep);
  // No event loop has run since the request, so its cookie is still unknown here. It has to be
  // released when it comes, or the display would stay awake with nobody left to give it back.
  inhibitor.SetSleepTimeout(DisplaySleep::Timeout::SystemSetting);
  EXPECT_TRUE(QTest::qWaitFor([&] { return screenSaver.released == std::vector<uint>{41}; }, deadlineMs));
  EXPECT_FALSE(inhibitor.Inhibited());
}

TEST_F(ScreenSaverInhibitorTest, WithoutTheServiceNothingHappensAndNothingIsSaid) {
  ScreenSaverInhibitor inhibitor(QStringLiteral("Marvisto"), QStringLiteral("Presenting"));
  inhibitor.SetSleepTimeout(DisplaySleep::Timeout::NeverSleep);
  // The bus answers in order: once a later question is answered, so is the inhibitor's.
  const QDBusPendingCall later = QDBusConnection::sessionBus().asyncCall(
      QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                     QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return later.isFinished(); }, deadlineMs));
  // Lets an answer that has arrived but is still queued reach the inhibitor before its state is
  // read.
  QCoreApplication::processEvents();
  EXPECT_FALSE(inhibitor.Inhibited());
  // Giving back what was never granted must be harmless too.
  inhibitor.SetSleepTimeout(DisplaySleep::Timeout::SystemSetting);
}

}  // namespace
}  // namespace marvisto
