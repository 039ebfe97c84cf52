/*
 * Serves one file over HTTP on the loopback interface, whole or by byte range, for code that plays
 * or downloads clips. The file is held in memory. Each connection gets its own buffer, OnRequest
 * fills it until the request's headers are complete, and after delayMs Answer replies as the reply
 * setting says at that moment. Every reply closes its connection, while Silence leaves it open and
 * unanswered.
 */
#include "support/ClipServer.h"

#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <stdexcept>

namespace marvisto {
namespace {

// Each header passed in must end with its own line break, because "Connection: close" follows
// directly.
QByteArray Response(const QByteArray& status, const QByteArray& headers, const QByteArray& body) {
  return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + headers +
         "Connection: close\r\n\r\n" + body;
}

}  // namespace

ClipServer::ClipServer(const std::filesystem::path& clip) {
  QFile file(QString::fromStdString(clip.string()));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + clip.string());
  content = file.readAll();
  // Port 0 lets the system pick a free port, which Url reads back.
  if (!server.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("cannot listen on loopback");
  connect(&server, &QTcpServer::newConnection, this, &ClipServer::OnConnection);
}

QString ClipServer::Url(const QString& name) const {
  return QStringLiteral("http://127.0.0.1:%1/%2").arg(server.serverPort()).arg(name);
}

// Takes a free port and releases it again, so the address is well formed but nothing listens
// there.
QString ClipServer::DeadUrl() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return QStringLiteral("http://127.0.0.1:%1/gone.mp4").arg(port);
}

void ClipServer::OnConnection() {
  // One signal can stand for several waiting connections, so the queue is emptied.
  while (QTcpSocket* socket = server.nextPendingConnection()) {
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // The buffer lives exactly as long as its socket, which is deleted after it disconnects.
    auto* received = new QByteArray;
    connect(socket, &QObject::destroyed, [received] { delete received; });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] { OnRequest(*socket, *received); });
  }
}

void ClipServer::OnRequest(QTcpSocket& socket, QByteArray& received) {
  received += socket.readAll();
  const qsizetype end = received.indexOf("\r\n\r\n");
  // A request may arrive in pieces; the rest comes with a later readyRead.
  if (end < 0) return;
  const QByteArray request = received.left(end);
  received.clear();
  ++requests;
  // The client may hang up during the delay. The pointer is then null once the socket is deleted,
  // and no answer is attempted.
  QPointer<QTcpSocket> guarded(&socket);
  QTimer::singleShot(delayMs, this, [this, guarded, request] {
    if (guarded) Answer(*guarded, request);
  });
}

void ClipServer::Answer(QTcpSocket& socket, const QByteArray& request) {
  if (reply == Reply::Silence) return;
  if (reply == Reply::NotFound) {
    socket.write(Response("404 Not Found", "Content-Type: text/plain\r\n", "no such clip"));
    socket.disconnectFromHost();
    return;
  }
  // "bytes=900-" captures 900 and an empty end. A form without a start, such as "bytes=-500", does
  // not match and gets the whole file.
  static const QRegularExpression range(QStringLiteral("Range: *bytes=(\\d+)-(\\d*)"),
                                        QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch asked = range.match(QString::fromLatin1(request));
  const QByteArray type = "Content-Type: video/mp4\r\nAccept-Ranges: bytes\r\n";
  if (!asked.hasMatch()) {
    socket.write(Response("200 OK", type, content));
    socket.disconnectFromHost();
    return;
  }
  const qsizetype first = asked.captured(1).toLongLong();
  const qsizetype last = asked.captured(2).isEmpty() ? content.size() - 1 : asked.captured(2).toLongLong();
  if (first >= content.size()) {
    socket.write(Response("416 Range Not Satisfiable", "", ""));
  } else {
    // Both ends are inclusive. For a clip of 1000 bytes, "900-" and "900-5000" both end at 999,
    // which makes 999 - 900 + 1 = 100 bytes.
    const qsizetype to = std::min(last, content.size() - 1);
    const QByteArray rangeHeader = "Content-Range: bytes " + QByteArray::number(first) + "-" + QByteArray::number(to) +
                                   "/" + QByteArray::number(content.size()) + "\r\n";
    socket.write(Response("206 Partial Content", type + rangeHeader, content.mid(first, to - first + 1)));
  }
  // Qt sends what is still waiting to be written before it closes the connection.
  socket.disconnectFromHost();
}

}  // namespace marvisto
