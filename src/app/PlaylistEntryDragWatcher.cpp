/*
 * Turns a left press on a video entry and a move past the drag distance into a drag, shown by a
 * floating label that carries the entry's name. A press stores the path, the name and the
 * position; a move starts the drag through the handler and moves the label; the release hands the
 * position on the stage to the handler and clears the state. Events are passed on after being
 * looked at, so the widgets still get them.
 */
#include "app/PlaylistEntryDragWatcher.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include "screens/DragAndDropHandler.h"

namespace marvisto {

PlaylistEntryDragWatcher::PlaylistEntryDragWatcher(QWidget& window, QWidget& stage,
                                                   std::function<DragAndDropHandler*()> handler, EntryPath entryPath)
    : QObject(&window),
      window(window),
      stage(stage),
      handler(std::move(handler)),
      entryPath(std::move(entryPath)),
      floating(new QLabel(&window)) {
  floating->setObjectName(QStringLiteral("draggedPlaylistEntry"));
  floating->setAlignment(Qt::AlignCenter);
  floating->setFixedSize(230, 75);
  floating->setStyleSheet(QStringLiteral("background: rgba(70,110,170,128); color: white; border-radius: 6px;"));
  floating->setAttribute(Qt::WA_TransparentForMouseEvents);
  floating->hide();
  // The press lands on whichever child widget of an entry is under the pointer, so the filter sits
  // on the application and eventFilter skips other windows.
  qApp->installEventFilter(this);
}

bool PlaylistEntryDragWatcher::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != &window) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) break;
      path = entryPath(*widget, name);
      pressedWidget = path ? widget : nullptr;
      pressedAt = mouse->globalPosition().toPoint();
      break;
    }
    case QEvent::MouseMove: {
      if (widget != pressedWidget || !path) break;
      const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      DragAndDropHandler* drag = handler();
      // Measured in global pixels: with a drag distance of 10, a move of 6 across and 4 down
      // starts the drag. If the handler picks nothing up, dragging stays false and no label
      // appears.
      if (!dragging && drag && (at - pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
        drag->OnBeginDrag();
        drag->PickUpEntry(*path);
        dragging = drag->PickedUp();
      }
      if (dragging) Float(at);
      break;
    }
    case QEvent::MouseButtonRelease:
      if (widget != pressedWidget) break;
      // The pressed button sees the release away from it, so it is not clicked.
      if (dragging) EndDrag(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      pressedWidget = nullptr;
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

void PlaylistEntryDragWatcher::Float(QPoint globalPosition) {
  floating->setText(name);
  // Centres the label on the pointer: 230 x 75 puts its corner 115 left of it and 37 above.
  floating->move(window.mapFromGlobal(globalPosition) - QPoint(floating->width() / 2, floating->height() / 2));
  floating->show();
  floating->raise();
}

void PlaylistEntryDragWatcher::EndDrag(QPoint globalPosition) {
  floating->hide();
  // The handler is asked for again at the release; without one nothing is dropped, but the drag
  // state below is still cleared.
  if (DragAndDropHandler* drag = handler()) {
    const QPoint onStage = stage.mapFromGlobal(globalPosition);
    drag->DropEntry({static_cast<float>(onStage.x()), static_cast<float>(onStage.y())});
    drag->OnEndDrag();
  }
  dragging = false;
  pressedWidget = nullptr;
  path.reset();
}

}  // namespace marvisto
