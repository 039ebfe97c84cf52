/*
 * Translates one widget's Qt events into UiEvents and hands them to a listener. Enter, leave,
 * wheel, focus and key events map directly, while press, move and release share state that tells a
 * plain move from a drag and a click from the end of a drag. The events are only observed, so the
 * widget still handles them itself.
 */
#include "platform/ui/UiEventSource.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <utility>

namespace marvisto {
namespace {

Vector2 ToVector(QPoint point) { return {static_cast<float>(point.x()), static_cast<float>(point.y())}; }

}  // namespace

// The widget becomes the QObject parent and deletes this source along with itself.
UiEventSource::UiEventSource(QWidget& widget, Listener listener)
    : QObject(&widget), widget(widget), listener(std::move(listener)) {
  widget.installEventFilter(this);
}

bool UiEventSource::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &widget) return false;
  switch (event->type()) {
    case QEvent::Enter: Raise(UiEventKind::PointerEnter, widget.mapFromGlobal(QCursor::pos())); break;
    case QEvent::Leave: Raise(UiEventKind::PointerExit, widget.mapFromGlobal(QCursor::pos())); break;
    case QEvent::MouseButtonPress: {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      pressed = true;
      // Resetting lastAt as well makes the first move after a press report its distance from the
      // press point.
      pressedAt = lastAt = at;
      Raise(UiEventKind::PointerDown, at);
      Raise(UiEventKind::InitializePotentialDrag, at);
      break;
    }
    case QEvent::MouseMove: OnMove(static_cast<QMouseEvent*>(event)->position().toPoint()); break;
    case QEvent::MouseButtonRelease: OnRelease(static_cast<QMouseEvent*>(event)->position().toPoint()); break;
    case QEvent::Wheel: {
      const auto* wheel = static_cast<QWheelEvent*>(event);
      Raise(UiEventKind::Scroll, wheel->position().toPoint(), wheel->angleDelta());
      break;
    }
    case QEvent::FocusIn: Raise(UiEventKind::Select, {}); break;
    case QEvent::FocusOut: Raise(UiEventKind::Deselect, {}); break;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) Raise(UiEventKind::Submit, {});
      if (key == Qt::Key_Escape) Raise(UiEventKind::Cancel, {});
      break;
    }
    default: break;
  }
  return false;
}

void UiEventSource::Raise(UiEventKind kind, QPoint at, QPoint delta) {
  listener(UiEvent{.kind = kind, .position = ToVector(at), .delta = ToVector(delta)});
}

void UiEventSource::OnMove(QPoint at) {
  // Measured from the previous position, not from the press, so the listener can add the deltas
  // up.
  const QPoint delta = at - lastAt;
  lastAt = at;
  if (!pressed) {
    Raise(UiEventKind::Move, at, delta);
    return;
  }
  // Small jitters during a press raise nothing. With a start distance of 10, moving 6 across and 4
  // down is enough, since the two are summed.
  if (!dragging && (at - pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
    dragging = true;
    Raise(UiEventKind::BeginDrag, at, delta);
  }
  // The move that starts a drag raises both BeginDrag and Drag, with the same delta.
  if (dragging) Raise(UiEventKind::Drag, at, delta);
}

void UiEventSource::OnRelease(QPoint at) {
  // Remembered before the flags are cleared, as it decides between EndDrag and a click.
  const bool wasDragging = dragging;
  pressed = dragging = false;
  Raise(UiEventKind::PointerUp, at);
  if (wasDragging) {
    Raise(UiEventKind::EndDrag, at);
    return;
  }
  // Letting go outside the widget cancels the click, though PointerUp has already been raised.
  if (widget.rect().contains(at)) Raise(UiEventKind::PointerClick, at);
}

}  // namespace marvisto
