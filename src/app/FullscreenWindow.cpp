/*
 * Builds the full screen window and stacks its overlays by hand. The screens sit in a layout, but
 * the controls, the click catcher, the black cover and the exit button lie outside it, so
 * PlaceOverlays sets their geometry and order. One event filter turns pointer events into the
 * window's callbacks and places the overlays again when the controls ask for a new layout.
 */
#include "app/FullscreenWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiEventSource.h"

namespace marvisto {

FullscreenWindow::FullscreenWindow()
    : screensLayout(new QVBoxLayout(this)),
      controls(new QWidget(this)),
      controlsLayout(new QVBoxLayout(controls)),
      controlsGroup(std::make_unique<CanvasGroup>(*controls)),
      clickCatcher(new QWidget(this)),
      clickCatcherGroup(std::make_unique<CanvasGroup>(*clickCatcher)),
      blank(new QWidget(this)),
      exitTutorialButton(new QPushButton(tr("Close the demo"), this)) {
  setObjectName(QStringLiteral("fullscreenWindow"));
  setWindowTitle(QStringLiteral("Marvisto"));
  setStyleSheet(QStringLiteral("#fullscreenWindow { background: black; }"));
  screensLayout->setContentsMargins(0, 0, 0, 0);
  controls->setObjectName(QStringLiteral("fullscreenContainer"));
  controls->setAutoFillBackground(true);
  controlsLayout->setContentsMargins(0, 0, 0, 0);
  clickCatcher->setObjectName(QStringLiteral("clickToShowPlaybackControls"));
  blank->setObjectName(QStringLiteral("blankScreens"));
  blank->setStyleSheet(QStringLiteral("background: black;"));
  blank->hide();
  exitTutorialButton->setObjectName(QStringLiteral("exitTutorialButton"));
  exitTutorialButton->hide();
  controls->installEventFilter(this);
  new UiEventSource(*controls, [this](const UiEvent& event) {
    if (onControlsEvent) onControlsEvent(event);
  });
  clickCatcher->installEventFilter(this);
  // The pointer moves over whichever child is under it; every one of them counts.
  qApp->installEventFilter(this);
}

// Takes the application-wide filter away before the members it uses are destroyed.
FullscreenWindow::~FullscreenWindow() { qApp->removeEventFilter(this); }

void FullscreenWindow::ToggleBlank() {
  // isHidden tells whether the cover itself was hidden, so the toggle also works while the window
  // is not on screen.
  blank->setVisible(blank->isHidden());
  if (!blank->isHidden()) blank->raise();
}

bool FullscreenWindow::Blanked() const { return !blank->isHidden(); }

void FullscreenWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceOverlays();
}

bool FullscreenWindow::eventFilter(QObject* watched, QEvent* event) {
  const auto* widget = qobject_cast<QWidget*>(watched);
  // The application filter sees the events of every object, so those that are not widgets of this
  // window are passed on untouched.
  if (!widget || widget->window() != this) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseMove:
      if (onPointerMoved) onPointerMoved();
      break;
    case QEvent::MouseButtonPress:
      if (watched == clickCatcher && onClicked) onClicked();
      break;
    case QEvent::MouseButtonDblClick:
      if (watched == clickCatcher && onDoubleClicked) onDoubleClicked();
      break;
    case QEvent::LayoutRequest:
      // The controls are in no layout of the window, so a change in their contents, and with it
      // their preferred height, has to be followed here.
      if (watched == controls) PlaceOverlays();
      break;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

void FullscreenWindow::PlaceOverlays() {
  const int controlsHeight = controls->sizeHint().height();
  controls->setGeometry(0, height() - controlsHeight, width(), controlsHeight);
  clickCatcher->setGeometry(rect());
  blank->setGeometry(rect());
  exitTutorialButton->adjustSize();
  // Keeps 16 pixels to the top and right edges: a button 120 wide in a window 1920 wide goes to x
  // 1784.
  exitTutorialButton->move(width() - exitTutorialButton->width() - 16, 16);
  // Each raise puts its widget on top, so the order of these calls is the stacking order from the
  // bottom up. The cover comes last, or the other overlays would show on a blanked window.
  controls->raise();
  clickCatcher->raise();
  exitTutorialButton->raise();
  if (Blanked()) blank->raise();
}

}  // namespace marvisto
