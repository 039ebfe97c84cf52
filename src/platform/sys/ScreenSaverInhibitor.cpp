/*
 * Asks the screen saver service over D-Bus to hold off, and keeps the cookie it answers with,
 * which is needed to let go again. Requests are asynchronous, so the wish (wanted) and the state
 * reached (cookie) can differ for a while. The reply handler brings them together when the answer
 * comes.
 */
#include "platform/sys/ScreenSaverInhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace marvisto {
namespace {

const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
// Asked without waiting: a bus that is slow to answer must not hold up the frames.
constexpr int replyTimeoutMs = 2000;

QDBusMessage Call(const QString& method) { return QDBusMessage::createMethodCall(service, path, service, method); }

}  // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(QString applicationName, QString reason)
    : applicationName(std::move(applicationName)), reason(std::move(reason)) {}

ScreenSaverInhibitor::~ScreenSaverInhibitor() { UnInhibit(); }

void ScreenSaverInhibitor::SetSleepTimeout(Timeout timeout) {
  wanted = timeout == Timeout::NeverSleep;
  if (wanted && !cookie) Inhibit();
  if (!wanted && cookie) UnInhibit();
}

void ScreenSaverInhibitor::Inhibit() {
  // One request at a time: a second would bring a second cookie, and only one can be kept.
  if (requestPending) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage message = Call(QStringLiteral("Inhibit"));
  message << applicationName << reason;
  requestPending = true;
  // Parented to this object, which is also the connection's context, so no reply handler runs
  // after its end.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, replyTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
    finished->deleteLater();
    requestPending = false;
    const QDBusPendingReply<std::uint32_t> reply = *finished;
    // No cookie is stored, so the next NeverSleep call asks anew.
    if (reply.isError()) return;
    cookie = reply.value();
    // Let go again if the display was given back while the answer was on its way.
    if (!wanted) UnInhibit();
  });
}

void ScreenSaverInhibitor::UnInhibit() {
  if (!cookie) return;
  QDBusMessage message = Call(QStringLiteral("UnInhibit"));
  message << *cookie;
  // Cleared without awaiting an answer, so Inhibited turns false at once and the cookie is sent
  // back only once.
  cookie.reset();
  QDBusConnection::sessionBus().asyncCall(message, replyTimeoutMs);
}

}  // namespace marvisto
