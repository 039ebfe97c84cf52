/*
 * Shows a round, crossed marker over the stage and turns pointer drags on it into moves of the
 * alignment tool. Follow copies the transform's place and visibility onto this widget, so the
 * layout decides where the marker is and a drag reaches the screen only by way of the tool. Press
 * and move both convert the pointer through LayoutPoint, which keeps their differences in one
 * unit. Until a tool is set, pointer events change nothing.
 */
#include "app/AlignmentMarker.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Stage.h"
#include "screens/VideoAlignmentTool.h"

namespace marvisto {

AlignmentMarker::AlignmentMarker(RectTransform& marker, Stage& stage, const CanvasScaler& mainCanvas, QWidget* parent)
    : QWidget(parent), marker(marker), stage(stage), mainCanvas(mainCanvas) {
  setObjectName(QStringLiteral("alignmentMarker"));
  setCursor(Qt::SizeAllCursor);
  setToolTip(tr("Drag onto the person, then confirm"));
  hide();
}

void AlignmentMarker::ShowAsPlaced() {
  placed = true;
  setAttribute(Qt::WA_TransparentForMouseEvents);
  unsetCursor();
  setToolTip({});
}

void AlignmentMarker::Follow() {
  if (!marker.ActiveInHierarchy()) {
    hide();
    return;
  }
  const QRectF pixels = stage.PixelsOf(marker);
  // The stage may sit deeper in the window than this widget does, so its origin is mapped into the
  // shared parent first; mapTo needs that parent to be an ancestor of the stage's widget.
  const QPoint stageOrigin = stage.Widget().mapTo(parentWidget(), QPoint(0, 0));
  setGeometry(pixels.toRect().translated(stageOrigin));
  show();
  raise();
}

void AlignmentMarker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = QRectF(rect()).adjusted(2, 2, -2, -2);
  const QColor ring = placed ? QColor(0, 200, 255) : QColor(255, 200, 0);
  // The wide black stroke goes first and the thin coloured one over it, leaving 1.5 pixels of
  // black on either side so the marker shows on light and dark pictures.
  for (const auto& [colour, width] : {std::pair{QColor(Qt::black), 5}, std::pair{ring, 2}}) {
    painter.setPen(QPen(colour, width));
    painter.drawEllipse(area);
    painter.drawLine(QPointF(area.center().x(), area.top()), QPointF(area.center().x(), area.bottom()));
    painter.drawLine(QPointF(area.left(), area.center().y()), QPointF(area.right(), area.center().y()));
  }
}

void AlignmentMarker::mousePressEvent(QMouseEvent* event) {
  const QPointF at = LayoutPoint(event->globalPosition());
  if (tool) tool->SetCursorStartPosition({static_cast<float>(at.x()), static_cast<float>(at.y())});
}

void AlignmentMarker::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || !tool) return;
  const QPointF at = LayoutPoint(event->globalPosition());
  tool->DragAlignmentMarker({static_cast<float>(at.x()), static_cast<float>(at.y())});
  // Moves the widget at once instead of leaving it behind the pointer until the next frame.
  Follow();
}

QPointF AlignmentMarker::LayoutPoint(const QPointF& globalPosition) const {
  const RectTransform* root = &marker;
  while (root->Parent()) root = root->Parent();
  const double scale = 1.0 / mainCanvas.PixelsPerUnit(root->RootRect().width);
  const QPointF local = stage.Widget().mapFromGlobal(globalPosition);
  // Widget y grows downwards and layout y upwards, hence the sign. At 2 pixels per unit the local
  // point (100, 40) becomes (50, -20).
  return {local.x() * scale, -local.y() * scale};
}

}  // namespace marvisto
