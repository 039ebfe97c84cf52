/*
 * Builds a dark, rounded, initially hidden panel with one word-wrapped label that fills it.
 */
#include "app/AnnotationPanel.h"

#include <QVBoxLayout>

namespace marvisto {

AnnotationPanel::AnnotationPanel(QWidget* parent) : QWidget(parent), text(new QLabel(this)) {
  setObjectName(QStringLiteral("annotationPanel"));
  setStyleSheet(QStringLiteral("background: rgba(0,0,0,170); border-radius: 6px;"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // A QWidget subclass paints its style sheet's background only when asked to.
  setAttribute(Qt::WA_StyledBackground);
  text->setObjectName(QStringLiteral("annotationText"));
  // The panel's style sheet names no selector and so reaches the label too; without its own
  // transparent background the label would darken its area a second time.
  text->setStyleSheet(QStringLiteral("color: white; font-size: 16px; background: transparent;"));
  text->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  hide();
}

// An area of 1000x600 at (0, 0) gives a panel of 400x200 at (50, 30).
QRect AnnotationPanel::PlaceIn(const QRect& area) {
  return {area.x() + area.width() / 20, area.y() + area.height() / 20, area.width() * 2 / 5, area.height() / 3};
}

}  // namespace marvisto
