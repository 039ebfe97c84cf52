#include "MpvIpc.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace marvisto::bench {
MpvIpc::MpvIpc() {
  QObject::connect(&socket, &QLocalSocket::readyRead, &socket, [this] { socket.readAll(); });
}

QString MpvIpc::SocketPath() {
  return QDir::temp().filePath(QStringLiteral("marvisto-bench-mpv-%1.sock").arg(QCoreApplication::applicationPid()));
}

bool MpvIpc::Connect(const QString& path) {
  if (socket.state() == QLocalSocket::UnconnectedState) socket.connectToServer(path);
  return Connected();
}

void MpvIpc::Command(const QStringList& arguments) {
  const QJsonObject command{{"command", QJsonArray::fromStringList(arguments)}};
  socket.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + "\n");
  socket.flush();
}

}  // namespace marvisto::bench
