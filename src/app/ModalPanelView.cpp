/*
 * Shows a message with up to three buttons over its parent and, while it holds the window, filters
 * the application's events so that input meant for the rest of that window is swallowed. Hold
 * installs and removes the application-wide filter and looks after the focus; eventFilter passes
 * each event to Held, which decides whether it goes on. A second filter, on the parent, serves
 * only to keep the panel centred and stays for the panel's whole life.
 */
#include "app/ModalPanelView.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "platform/ui/CanvasGroup.h"

namespace marvisto {
namespace {

// Mouse moves, painting, timers and the like are not listed, so the rest of the window keeps
// drawing and updating while it is held.
bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
      return true;
    default:
      return false;
  }
}

bool IsKey(QEvent::Type type) {
  return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

}  // namespace

ModalPanelView::ModalPanelView(QWidget* parent)
    : QFrame(parent),
      message(new QLabel),
      icon(new QLabel),
      yes(new QPushButton),
      no(new QPushButton),
      cancel(new QPushButton) {
  setObjectName(QStringLiteral("modalPanel"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setMinimumWidth(420);
  message->setObjectName(QStringLiteral("modalMessage"));
  message->setWordWrap(true);
  // Messages carry file names and server replies: never markup.
  message->setTextFormat(Qt::PlainText);
  message->setAlignment(Qt::AlignCenter);
  yes->setObjectName(QStringLiteral("modalYes"));
  no->setObjectName(QStringLiteral("modalNo"));
  cancel->setObjectName(QStringLiteral("modalCancel"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {yes, no, cancel}) buttons->addWidget(button);
  buttons->addStretch(1);
  auto* text = new QHBoxLayout;
  text->addWidget(icon);
  text->addWidget(message, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->addLayout(text);
  layout->addLayout(buttons);

  // The header only declares CanvasGroup, so making it here and destroying it in this file's
  // destructor is what lets the unique_ptr see the full type.
  group = std::make_unique<CanvasGroup>(*this);
  // The panel places itself by hand in Centre, so it has to hear of its parent's resizes.
  if (parent) parent->installEventFilter(this);
  hide();
}

ModalPanelView::~ModalPanelView() {
  // Only the filter is taken away. Hold(false) would also move the focus, possibly while the
  // window is coming down.
  if (holding) qApp->removeEventFilter(this);
}

void ModalPanelView::Hold(bool hold) {
  // A repeated Hold(true) would otherwise record the focus again, after it was cleared, and lose
  // the place to return to.
  if (hold == holding) return;
  holding = hold;
  if (hold) {
    QWidget* focused = QApplication::focusWidget();
    focusBefore = focused != nullptr && Outside(focused) ? focused : nullptr;
    qApp->installEventFilter(this);
    // Not given to a button: a Space meant to play must not answer the question. Tab reaches them.
    if (focusBefore) focusBefore->clearFocus();
    return;
  }
  qApp->removeEventFilter(this);
  const QWidget* focused = QApplication::focusWidget();
  // Focus goes back only if it is nowhere or still in the panel; if something else took it
  // meanwhile, it stays there. The QPointer is null if the old widget has been deleted.
  if (focusBefore && (focused == nullptr || !Outside(focused))) focusBefore->setFocus(Qt::OtherFocusReason);
  focusBefore = nullptr;
}

bool ModalPanelView::eventFilter(QObject* watched, QEvent* event) {
  // While holding, a resize of the parent passes the application's filter and then the parent's
  // own, so Centre runs twice with the same outcome.
  if (watched == parentWidget() && event->type() == QEvent::Resize) Centre();
  if (holding && Held(watched, *event)) return true;
  return QFrame::eventFilter(watched, event);
}

bool ModalPanelView::Held(QObject* watched, QEvent& event) {
  const auto* widget = qobject_cast<const QWidget*>(watched);
  // Widgets of other top-level windows, such as a separate dialog, have another window() and keep
  // their input.
  if (widget == nullptr || widget->window() != window() || !IsInput(event.type())) return false;
  if (!IsKey(event.type())) {
    if (!Outside(widget)) return false;
    // A press gives focus before any filter sees it: the keys stay away from what was pressed.
    if (QWidget* focused = QApplication::focusWidget(); event.type() == QEvent::MouseButtonPress && focused != nullptr &&
                                                        Outside(focused)) {
      focused->clearFocus();
    }
    return true;
  }
  // From here on the key is handled whether the focus is in the panel or not. With no focus widget
  // Qt sends keys to the window itself, which still arrives here.
  const auto& key = static_cast<const QKeyEvent&>(event);
  if (event.type() == QEvent::ShortcutOverride) {
    // Taken as the focused widget's own key, so no shortcut of the window fires.
    event.accept();
    return true;
  }
  const bool press = event.type() == QEvent::KeyPress;
  switch (key.key()) {
    case Qt::Key_Escape:
      // Releases are swallowed too, but only the press acts, so one stroke gives one call.
      if (press && onEscape) onEscape();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (press && onEnter) onEnter();
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      if (press) FocusButton(key.key() == Qt::Key_Tab ? 1 : -1);
      return true;
    default:
      // The focused button takes its own keys (Space presses it); nothing else gets any.
      return Outside(widget);
  }
}

bool ModalPanelView::Outside(const QObject* watched) const {
  const auto* widget = qobject_cast<const QWidget*>(watched);
  return widget != this && !isAncestorOf(widget);
}

void ModalPanelView::FocusButton(int step) {
  std::vector<QPushButton*> shown;
  for (QPushButton* button : {yes, no, cancel}) {
    if (!button->isHidden()) shown.push_back(button);
  }
  if (shown.empty()) return;
  const auto current = std::ranges::find_if(shown, [](const QPushButton* button) { return button->hasFocus(); });
  const int size = static_cast<int>(shown.size());
  // With three buttons shown and the first focused, a step of -1 gives (0 - 1 + 3) % 3 = 2, the
  // last one. Adding size keeps the left side of % from going negative. With none focused, either
  // direction starts at the first.
  const int index = current == shown.end() || step == 0 ? 0 : (static_cast<int>(current - shown.begin()) + step + size) % size;
  shown[static_cast<std::size_t>(index)]->setFocus(Qt::TabFocusReason);
}

void ModalPanelView::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  Centre();
}

void ModalPanelView::Centre() {
  adjustSize();
  const QWidget* area = parentWidget();
  // A third of the free height goes above the panel: in an area of 1000 by 900, a panel of 420 by
  // 300 lands at 290, 200.
  move((area->width() - width()) / 2, (area->height() - height()) / 3);
  raise();
}

}  // namespace marvisto
