#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

namespace marvisto {

class DragAndDropHandler;

// Turns a press, a move past the drag distance and a release on the stage into the drag of the
// screen under the pointer.
class ScreenDragWatcher : public QObject {
  Q_OBJECT

 public:
  ScreenDragWatcher(QWidget& stage, std::function<DragAndDropHandler*()> handler);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<DragAndDropHandler*()> handler;
  QPoint pressedAt;
  bool pressed = false;
  bool dragging = false;
};

}  // namespace marvisto
