/*
 * Paints a mark's row as a single widget, and sorts clicks and tooltips by the same rectangles its
 * two buttons are painted in. Set works out the text and decides whether the drawing made earlier
 * can stay. paintEvent copies that drawing from QPixmapCache and calls Draw only when it is gone
 * or its size or pixel ratio does not match. It does not compare the content, so whatever changes
 * the look must drop the cached row first, as Redraw and the style events do.
 */
#include "playback/CuevaneInfoButton.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QToolTip>
#include <cmath>

#include "playback/MarkIcon.h"
#include "playback/MarkText.h"

namespace marvisto {
namespace {

constexpr int margin = 6;
constexpr int pictureSize = 20;
constexpr int buttonSize = 22;
constexpr int rowWidth = 240;

}  // namespace

CuevaneInfoButton::CuevaneInfoButton(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CuevaneInfoButton::Set(QPixmap picture, double time, double value, int repeatCount, const std::string& label,
                            MarkType type, std::function<void()> remove, std::function<void()> edit) {
  // A reused button given the mark it shows keeps its text and size, and with the same name and
  // icon its drawn row.
  const bool sameMark = !information.isEmpty() && type == markType && time == markTime && value == markValue &&
                        repeatCount == markRepeatCount;
  // The text depends on these four values alone, so the name and icon can change without a new
  // layout.
  if (!sameMark) {
    // Worked out first, so a type it refuses leaves the button as it was.
    information = QString::fromStdString(MarkInformationText(type, time, value, repeatCount));
    markType = type;
    markTime = time;
    markValue = value;
    markRepeatCount = repeatCount;
    lineSpacing = type == MarkType::Loop ? 0.75F : 1.0F;
    // sizeHint reads both the text and the line factor, so the layout is told only after both are
    // set.
    updateGeometry();
  }
  const QString name = QString::fromStdString(label);
  // Has to come before the moves below overwrite the old values. cacheKey compares the pixmaps'
  // identity, not their pixels: a separately made copy of the same icon is drawn again.
  const bool looksTheSame = sameMark && name == fileName && picture.cacheKey() == iconImage.cacheKey();
  iconImage = std::move(picture);
  fileName = name;
  onRemove = std::move(remove);
  onEdit = std::move(edit);
  if (!looksTheSame) Redraw();
}

void CuevaneInfoButton::SetFileName(const std::string& name) {
  fileName = QString::fromStdString(name);
  Redraw();
}

void CuevaneInfoButton::Redraw() {
  QPixmapCache::remove(drawnRow);
  update();
}

void CuevaneInfoButton::PressRemove() {
  // Copied, as the action may replace this button's actions while it runs.
  const std::function<void()> action = onRemove;
  if (action) action();
}

void CuevaneInfoButton::PressEdit() {
  const std::function<void()> action = onEdit;
  if (action) action();
}

void CuevaneInfoButton::Click() {
  if (onClick) onClick();
}

QRect CuevaneInfoButton::RemoveButtonRect() const {
  return {width() - margin - buttonSize, margin, buttonSize, buttonSize};
}

QRect CuevaneInfoButton::EditButtonRect() const {
  // Leaves half a margin between the buttons: at width 240 the remove button starts at 212 and
  // this one at 187, ending at 209.
  return {width() - 2 * (margin + buttonSize) + margin / 2, margin, buttonSize, buttonSize};
}

int CuevaneInfoButton::TextLeft() const { return margin * 2 + pictureSize; }

int CuevaneInfoButton::LineHeight() const {
  return static_cast<int>(std::ceil(fontMetrics().lineSpacing() * lineSpacing));
}

// Must agree with the steps Draw takes down the row. Description lines are lineHeight apart, but
// the last of them and the video's name take the font's full spacing. With a spacing of 16, a
// factor of 0.75 and 3 lines: 2 * 12 + 2 * 16 = 56, and 68 with the margins.
int CuevaneInfoButton::HeightFor(const QFontMetrics& metrics, int lines, float lineSpacing) {
  const int lineHeight = static_cast<int>(std::ceil(metrics.lineSpacing() * lineSpacing));
  const int textHeight = (lines - 1) * lineHeight + 2 * metrics.lineSpacing();
  return 2 * margin + std::max(textHeight, buttonSize);
}

QSize CuevaneInfoButton::sizeHint() const {
  const int lines = static_cast<int>(information.count(QLatin1Char('\n'))) + 1;
  return {rowWidth, HeightFor(fontMetrics(), lines, lineSpacing)};
}

bool CuevaneInfoButton::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::PaletteChange || type == QEvent::FontChange || type == QEvent::StyleChange) {
    // The drawing holds the old colours or font, and its size alone would not show that it is
    // stale.
    QPixmapCache::remove(drawnRow);
  }
  if (type != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  if (RemoveButtonRect().contains(help->pos())) {
    // The rectangle makes the tip go away once the pointer leaves the button.
    QToolTip::showText(help->globalPos(), tr("Remove mark"), this, RemoveButtonRect());
  } else if (EditButtonRect().contains(help->pos())) {
    QToolTip::showText(help->globalPos(), tr("Edit mark"), this, EditButtonRect());
  } else {
    QToolTip::hideText();
  }
  return true;
}

void CuevaneInfoButton::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // Qt sends the release to the widget that was pressed even when the pointer has left it, so
  // letting go outside cancels the click.
  if (event->button() != Qt::LeftButton || !rect().contains(point)) return;
  if (RemoveButtonRect().contains(point)) {
    PressRemove();
  } else if (EditButtonRect().contains(point)) {
    PressEdit();
  } else {
    Click();
  }
}

// Drawn once into the pixmap cache and copied from there: the list repaints every row in view
// whenever it grows or shrinks.
void CuevaneInfoButton::paintEvent(QPaintEvent* /*event*/) {
  QPixmap row;
  const qreal ratio = devicePixelRatioF();
  // Looked up at each paint, as the shared cache may have dropped the row to make room for others.
  if (!QPixmapCache::find(drawnRow, &row) || row.deviceIndependentSize() != QSizeF(size()) ||
      row.devicePixelRatio() != ratio) {
    row = QPixmap(size() * ratio);
    row.setDevicePixelRatio(ratio);
    row.fill(Qt::transparent);
    QPainter painter(&row);
    // A painter on a pixmap does not take over the widget's font, while the line heights are
    // measured with it.
    painter.setFont(font());
    Draw(painter);
    // Frees the entry of another size or ratio, so a row keeps one drawing at most.
    QPixmapCache::remove(drawnRow);
    drawnRow = QPixmapCache::insert(row);
  }
  QPainter(this).drawPixmap(0, 0, row);
}

void CuevaneInfoButton::Draw(QPainter& painter) const {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(palette().mid().color());
  painter.setBrush(palette().button());
  // The half pixel keeps the one-pixel outline inside the widget and on whole pixels.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);

  const QRect picture(margin, margin, pictureSize, pictureSize);
  if (iconImage.isNull()) {
    painter.setBrush(MarkKindColour(markType));
    painter.drawEllipse(picture.adjusted(3, 3, -3, -3));
  } else {
    painter.drawPixmap(picture, iconImage);
  }

  painter.setPen(palette().buttonText().color());
  const int textWidth = EditButtonRect().left() - TextLeft() - margin;
  // Starts one line too high because the loop steps down before it draws, which puts the first
  // line at the margin.
  int y = margin - LineHeight();
  for (const QString& line : information.split(QLatin1Char('\n'))) {
    y += LineHeight();
    painter.drawText(QRect(TextLeft(), y, textWidth, fontMetrics().lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                     line);
  }
  // A full line down even when the description is set tighter, so the name does not overlap its
  // last line.
  y += fontMetrics().lineSpacing();
  painter.setPen(palette().placeholderText().color());
  painter.drawText(QRect(TextLeft(), y, textWidth, fontMetrics().lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(fileName, Qt::ElideMiddle, textWidth));

  painter.setPen(palette().buttonText().color());
  painter.setBrush(Qt::NoBrush);
  for (const auto& [area, glyph] : {std::pair{EditButtonRect(), QStringLiteral("\u270E")},
                                    std::pair{RemoveButtonRect(), QStringLiteral("\u2715")}}) {
    painter.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.drawText(area, Qt::AlignCenter, glyph);
  }
}

}  // namespace marvisto
