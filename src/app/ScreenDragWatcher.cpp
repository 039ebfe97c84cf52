/*
 * Recognises a left-button drag on the stage and reports it to the handler as begin, pick up,
 * drag, drop and end. The filter is on the stage itself, so positions are in the stage's own
 * pixels. Without a handler, events pass through and the state here is left as it is.
 */
#include "app/ScreenDragWatcher.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "screens/DragAndDropHandler.h"

namespace marvisto {
namespace {

Vector2 Pixels(QPoint point) { return {static_cast<float>(point.x()), static_cast<float>(point.y())}; }

}  // namespace

ScreenDragWatcher::ScreenDragWatcher(QWidget& stage, std::function<DragAndDropHandler*()> handler)
    : QObject(&stage), handler(std::move(handler)) {
  stage.installEventFilter(this);
}

bool ScreenDragWatcher::eventFilter(QObject* watched, QEvent* event) {
  DragAndDropHandler* drag = handler();
  if (!drag) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) break;
      pressed = true;
      pressedAt = mouse->position().toPoint();
      break;
    }
    case QEvent::MouseMove: {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      if (pressed && !dragging && (at - pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
        dragging = true;
        drag->OnBeginDrag();
        // Picks up at the place of the press, not where the pointer is now, since it may have
        // crossed onto a neighbouring screen before the drag distance was reached.
        drag->PickUpScreen(Pixels(pressedAt));
      }
      if (dragging) drag->DragScreen(Pixels(at));
      break;
    }
    case QEvent::MouseButtonRelease:
      if (dragging) {
        drag->DropScreen(Pixels(static_cast<QMouseEvent*>(event)->position().toPoint()));
        drag->OnEndDrag();
      }
      // Also reached after a plain click, which ends here without any call to the handler.
      pressed = false;
      dragging = false;
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace marvisto
