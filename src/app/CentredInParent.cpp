/*
 * Listens to a panel and its parent through event filters and repositions the panel when needed,
 * letting each event go on to its receiver.
 */
#include "app/CentredInParent.h"

#include <QEvent>
#include <QWidget>

namespace marvisto {

// The panel owns this object. It must already have its parent here, because the parent's filter is
// installed only now.
CentredInParent::CentredInParent(QWidget& panel) : QObject(&panel), panel(panel) {
  panel.installEventFilter(this);
  if (panel.parentWidget() != nullptr) panel.parentWidget()->installEventFilter(this);
}

bool CentredInParent::eventFilter(QObject* watched, QEvent* event) {
  const bool parentResized = watched == panel.parentWidget() && event->type() == QEvent::Resize;
  const bool panelShown = watched == &panel && event->type() == QEvent::Show;
  if (parentResized || panelShown) Centre();
  return QObject::eventFilter(watched, event);
}

void CentredInParent::Centre() {
  QWidget* parent = panel.parentWidget();
  if (parent == nullptr) return;
  panel.adjustSize();
  // Uses the size adjustSize has just set: a 300x150 panel in a 900x600 parent goes to (300, 150).
  panel.move((parent->width() - panel.width()) / 2, (parent->height() - panel.height()) / 3);
  panel.raise();
}

}  // namespace marvisto
