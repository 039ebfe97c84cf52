/*
 * Renders a panel that is never on screen into an image and keeps that image, so layout and
 * painting run again only when the text changes.
 */
#include "app/AnnotationOverlay.h"

#include <QPainter>

namespace marvisto {

AnnotationOverlay::AnnotationOverlay(QSize area) : area(area) {
  // Drawn into pictures only, never onto the screen.
  panel.setAttribute(Qt::WA_DontShowOnScreen);
  panel.setGeometry(AnnotationPanel::PlaceIn(QRect(QPoint(), area)));
}

const QImage& AnnotationOverlay::Picture(const std::string& text) {
  // The null test makes the first call draw even for an empty text, which would otherwise equal
  // the initial shownText.
  if (!picture.isNull() && text == shownText) return picture;
  shownText = text;
  panel.Text()->setText(QString::fromStdString(text));
  panel.ensurePolished();
  picture = QImage(area, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  panel.render(&painter, panel.geometry().topLeft(), QRegion(), QWidget::DrawChildren);
  return picture;
}

}  // namespace marvisto
