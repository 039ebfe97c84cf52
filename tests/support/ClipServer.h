#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <filesystem>

class QTcpSocket;

namespace marvisto {

// A small web server on 127.0.0.1 for link tests: it serves one file at every path, with byte
// ranges, or answers in one of the ways a bad link does.
class ClipServer : public QObject {
 public:
  enum class Reply { Clip, NotFound, Silence };

  explicit ClipServer(const std::filesystem::path& clip);

  // The address of a file called name on this server.
  QString Url(const QString& name) const;
  // An address on a port nobody listens on.
  static QString DeadUrl();

  // What the next requests get, and how long after they arrived.
  Reply reply = Reply::Clip;
  int delayMs = 0;
  int requests = 0;

 private:
  void OnConnection();
  void OnRequest(QTcpSocket& socket, QByteArray& received);
  void Answer(QTcpSocket& socket, const QByteArray& request);

  QTcpServer server;
  QByteArray content;
};

}  // namespace marvisto
