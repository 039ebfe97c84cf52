#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

#include "platform/ui/UiEvent.h"

class QWidget;

namespace marvisto {

// Turns what Qt tells one widget (enter, leave, presses, moves, drags, wheel, focus, Enter and
// Escape) into UiEvents for whoever listens. Lives as long as the widget. Moves with no button
// held arrive only from a widget that tracks the mouse.
class UiEventSource : public QObject {
 public:
  using Listener = std::function<void(const UiEvent&)>;

  UiEventSource(QWidget& widget, Listener listener);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Raise(UiEventKind kind, QPoint at, QPoint delta = {});
  void OnMove(QPoint at);
  void OnRelease(QPoint at);

  QWidget& widget;
  Listener listener;
  bool pressed = false;
  bool dragging = false;
  QPoint pressedAt;
  QPoint lastAt;
};

}  // namespace marvisto
