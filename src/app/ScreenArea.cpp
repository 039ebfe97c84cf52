/*
 * Stacks the stage and its overlays in one widget and lays them out by hand on each resize. The
 * overlays start hidden and are reached through the accessors, while double clicks and finished
 * resizes are reported through two callbacks.
 */
#include "app/ScreenArea.h"

#include <QLabel>

namespace marvisto {
namespace {

QLabel* Overlay(const QString& text, const QString& style, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(style);
  // Lets clicks through, so a visible overlay does not block the stage below it.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->hide();
  return label;
}

}  // namespace

ScreenArea::ScreenArea(QWidget& stage, QWidget* parent)
    : QWidget(parent),
      stage(stage),
      annotationPanel(new AnnotationPanel(this)),
      loadingIcon(Overlay(tr("Loading..."), QStringLiteral("color: white; background: rgba(0,0,0,140); "
                                                            "border-radius: 8px; padding: 12px; font-size: 18px;"),
                          this)),
      audioFileImage(Overlay(QStringLiteral("\u266A"), QStringLiteral("color: #ddd; font-size: 120px;"), this)) {
  setObjectName(QStringLiteral("screenArea"));
  setMinimumSize(320, 180);
  stage.setParent(this);
  // Under everything else drawn in the area.
  stage.lower();
}

void ScreenArea::mouseDoubleClickEvent(QMouseEvent* event) {
  if (onDoubleClicked) {
    onDoubleClicked();
    return;
  }
  QWidget::mouseDoubleClickEvent(event);
}

void ScreenArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  stage.setGeometry(rect());
  const QRect area = rect();
  annotationPanel->setGeometry(AnnotationPanel::PlaceIn(area));
  // The size has to be settled before centring: in a 320 x 180 area a 100 x 40 label has its
  // centre at (49, 19) and goes to (110, 70).
  loadingIcon->adjustSize();
  loadingIcon->move(area.center() - loadingIcon->rect().center());
  audioFileImage->setGeometry(area);
  if (onResized) onResized();
}

}  // namespace marvisto
