#include "app/WebcamSelectionPanel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace marvisto {

WebcamSelectionPanel::WebcamSelectionPanel(QWidget& anchor) : QFrame(&anchor, Qt::Popup), anchor(anchor) {
  setObjectName(QStringLiteral("webcamSelectionPanel"));
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(new QLabel(tr("Choose a webcam:")));
}

void WebcamSelectionPanel::showEvent(QShowEvent* event) {
  adjustSize();
  move(anchor.mapToGlobal(QPoint(0, anchor.height())));
  QFrame::showEvent(event);
}

}  // namespace marvisto
