/*
 * Keeps one local socket to a player, polled by the caller until it connects, and then writes each
 * command as a line of JSON.
 */
#include "MpvIpc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace marvisto::bench {

MpvIpc::MpvIpc() {
  QObject::connect(&socket, &QLocalSocket::readyRead, &socket, [this] { socket.readAll(); });
}

MpvIpc::~MpvIpc() {
  socket.abort();
  if (!path.isEmpty()) QFile::remove(path);
}

QString MpvIpc::SocketPath(int player) {
  return QDir::temp().filePath(
      QStringLiteral("marvisto-bench-mpv-%1-%2.sock").arg(QCoreApplication::applicationPid()).arg(player));
}

bool MpvIpc::Connect(const QString& socketPath) {
  path = socketPath;
  // A repeated call leaves an attempt under way, or a finished connection, alone.
  if (socket.state() == QLocalSocket::UnconnectedState) socket.connectToServer(path);
  return Connected();
}

void MpvIpc::Command(const QStringList& arguments) {
  const QJsonObject command{{"command", QJsonArray::fromStringList(arguments)}};
  // The newline ends a command in mpv's protocol, and compact JSON has none inside.
  socket.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + "\n");
  socket.flush();
}

}  // namespace marvisto::bench
