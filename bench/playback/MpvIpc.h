#pragma once

#include <QLocalSocket>
#include <QString>
#include <QStringList>

namespace marvisto::bench {

// Commands to a running mpv through its input socket; replies are read and dropped.
class MpvIpc {
 public:
  MpvIpc();
  // The socket file mpv leaves behind goes with it.
  ~MpvIpc();
  MpvIpc(const MpvIpc&) = delete;
  MpvIpc& operator=(const MpvIpc&) = delete;

  // A socket name of this process's own, in the temporary folder; one per player of a run.
  static QString SocketPath(int player = 0);

  // Tries once without waiting (mpv makes its socket early on start-up); true once connected.
  bool Connect(const QString& path);
  bool Connected() const { return socket.state() == QLocalSocket::ConnectedState; }
  void Command(const QStringList& arguments);

 private:
  QLocalSocket socket;
  QString path;
};

}  // namespace marvisto::bench
