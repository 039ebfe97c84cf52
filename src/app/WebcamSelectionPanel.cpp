/*
 * Shows a pop-up frame that sizes itself to its content and places itself by its anchor, again
 * whenever its size changes.
 */
#include "app/WebcamSelectionPanel.h"

#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace marvisto {

WebcamSelectionPanel::WebcamSelectionPanel(QWidget& anchor) : QFrame(&anchor, Qt::Popup), anchor(anchor) {
  setObjectName(QStringLiteral("webcamSelectionPanel"));
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(new QLabel(tr("Choose a webcam:")));
}

void WebcamSelectionPanel::showEvent(QShowEvent* event) {
  // Sized first, because Place works from the current width and height.
  adjustSize();
  Place();
  QFrame::showEvent(event);
}

void WebcamSelectionPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  Place();
}

bool WebcamSelectionPanel::event(QEvent* event) {
  const bool handled = QFrame::event(event);
  // Content that changes while the panel is open asks for a new layout; adjusting the size then
  // leads through resizeEvent to Place.
  if (event->type() == QEvent::LayoutRequest && isVisible()) adjustSize();
  return handled;
}

// Under the button, its right edge on the button's, and kept on the button's screen: the live
// previews make the panel wider than the button.
void WebcamSelectionPanel::Place() {
  const QPoint belowRight = anchor.mapToGlobal(QPoint(anchor.width(), anchor.height()));
  QPoint at(belowRight.x() - width(), belowRight.y());
  if (const QScreen* screen = anchor.screen()) {
    const QRect area = screen->availableGeometry();
    // QRect's right is the last column inside, hence the + 1: on a screen from 0 to 1919, a panel
    // 300 wide goes no further than x = 1620. The max keeps clamp's bounds in order when the panel
    // is wider than the screen.
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
  }
  move(at);
}

}  // namespace marvisto
