#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace marvisto {

// Takes files dropped from the file manager onto a window: presentations and video or audio
// files; any other drop is refused.
class FileDrops : public QObject {
  Q_OBJECT

 public:
  using Dropped = std::function<void(const std::vector<std::string>& paths)>;

  FileDrops(QWidget& window, Dropped onDropped);

  bool eventFilter(QObject* watched, QEvent* event) override;

  // The dropped local files the window takes.
  static std::vector<std::string> Usable(const QList<QUrl>& urls);

 private:
  Dropped onDropped;
};

}  // namespace marvisto
