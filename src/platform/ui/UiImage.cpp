/*
 * Paints an icon centred over a parent widget and follows the parent's size through an event
 * filter on it. The setters only store a value and ask for a repaint. The icon is rendered, tinted
 * and drawn anew in paintEvent, so no tinted picture has to be kept in step with them.
 */
#include "platform/ui/UiImage.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace marvisto {

UiImage::UiImage(QIcon icon, QSize size, QWidget& parent) : QWidget(&parent), icon(std::move(icon)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(size);
  Centre();
  parent.installEventFilter(this);
}

UiImage& UiImage::OverButton(QAbstractButton& button, const QIcon& icon) {
  BlankIconOf(button);
  // The button becomes the Qt parent, so it owns the image and deletes it.
  return *new UiImage(icon, button.iconSize(), button);
}

void UiImage::BlankIconOf(QAbstractButton& button) {
  QPixmap nothing(button.iconSize());
  nothing.fill(Qt::transparent);
  button.setIcon(QIcon(nothing));
}

void UiImage::SetColor(const QColor& value) {
  if (value == color) return;
  color = value;
  update();
}

void UiImage::SetAlpha(float value) {
  value = std::clamp(value, 0.0F, 1.0F);
  if (value == alpha) return;
  alpha = value;
  update();
}

bool UiImage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) Centre();
  return false;
}

void UiImage::Centre() {
  if (QWidget* parent = parentWidget()) move((parent->width() - width()) / 2, (parent->height() - height()) / 2);
}

void UiImage::paintEvent(QPaintEvent* /*event*/) {
  // The colour's own alpha counts too: 0.5 here and 0.5 there draw at 0.25.
  const qreal opacity = alpha * color.alphaF();
  if (opacity <= 0) return;
  const qreal scale = devicePixelRatioF();
  QImage picture = icon.pixmap(size(), scale).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (color.rgb() != QColor(Qt::white).rgb()) {
    // Multiplied like a tinted sprite, then cut back to the picture's own shape.
    const QImage shape = picture;
    QPainter tint(&picture);
    tint.setCompositionMode(QPainter::CompositionMode_Multiply);
    tint.fillRect(picture.rect(), QColor(color.red(), color.green(), color.blue()));
    tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    tint.drawImage(0, 0, shape);
  }
  QPainter painter(this);
  painter.setOpacity(opacity);
  // An icon may give a smaller picture than asked for; 16 wide in a width of 20 starts at 2
  // instead of being stretched.
  const QSizeF shown = QSizeF(picture.size()) / picture.devicePixelRatio();
  painter.drawImage(QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown), picture);
}

}  // namespace marvisto
