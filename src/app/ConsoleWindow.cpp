/*
 * Presents a Console's log as a movable panel inside its parent and feeds the console its keys.
 * The Console holds the entries and the shown and collapsed states; the widgets only send it
 * requests, and its onChanged signal brings the result back through Refresh, which rebuilds the
 * list. One event filter serves two ends: installed on the application it catches key presses
 * wherever the focus is, and on the title bar it drags the panel. Until Bind has given it a
 * console, the panel stays hidden and keys pass by.
 */
#include "app/ConsoleWindow.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "services/Console.h"

namespace marvisto {
namespace {

QColor ToQColor(Console::Colour colour) { return {colour.red, colour.green, colour.blue}; }

QString ItemText(const Console::LogEntry& entry) {
  QString text = QString::fromStdString(entry.message);
  if (!entry.stackTrace.empty()) text += QLatin1Char('\n') + QString::fromStdString(entry.stackTrace);
  return text;
}

}  // namespace

ConsoleWindow::ConsoleWindow(QWidget* parent)
    : QFrame(parent),
      titleBar(new QLabel(tr("Console"))),
      list(new QListWidget),
      clear(new QPushButton(QString::fromLatin1(Console::clearLabel))),
      collapse(new QCheckBox(QString::fromLatin1(Console::collapseLabel))) {
  setObjectName(QStringLiteral("console"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setStyleSheet(QStringLiteral("#console { background: rgba(20, 20, 20, 235); }"
                               "#consoleTitle { color: white; background: #333; padding: 3px; }"
                               "#consoleList { background: transparent; border: none; }"
                               "#console QCheckBox { color: white; }"));
  titleBar->setObjectName(QStringLiteral("consoleTitle"));
  titleBar->setCursor(Qt::SizeAllCursor);
  titleBar->installEventFilter(this);
  list->setObjectName(QStringLiteral("consoleList"));
  // The list and both buttons refuse the focus, so clicking in the console does not take the
  // keyboard from the field the user was typing in.
  list->setFocusPolicy(Qt::NoFocus);
  list->setWordWrap(true);
  list->setSelectionMode(QAbstractItemView::NoSelection);
  clear->setToolTip(QString::fromLatin1(Console::clearTooltip));
  clear->setFocusPolicy(Qt::NoFocus);
  collapse->setToolTip(QString::fromLatin1(Console::collapseTooltip));
  collapse->setFocusPolicy(Qt::NoFocus);

  auto* controls = new QHBoxLayout;
  controls->addWidget(clear);
  controls->addWidget(collapse);
  controls->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 6);
  layout->addWidget(titleBar);
  layout->addWidget(list, 1);
  layout->addLayout(controls);

  connect(clear, &QPushButton::clicked, this, [this] {
    if (console) console->Clear();
  });
  connect(collapse, &QCheckBox::toggled, this, [this](bool on) {
    if (console) console->SetCollapse(on);
  });
  qApp->installEventFilter(this);
  hide();
}

void ConsoleWindow::Bind(Console* bound) {
  console = bound;
  if (console != nullptr) {
    // The box keeps its state when another console is bound, so that state is handed over before
    // listening and listing begin. A null console is allowed and hides the panel through Refresh.
    console->SetCollapse(collapse->isChecked());
    console->onChanged.AddListener([this] { Refresh(); });
  }
  Refresh();
}

void ConsoleWindow::Refresh() {
  const bool shown = console != nullptr && console->Shown();
  // Fills the parent up to the margin on the first showing only. Later refreshes keep the place
  // the user dragged the panel to.
  if (shown && !placed && parentWidget() != nullptr) {
    const QSize area = parentWidget()->size();
    setGeometry(margin, margin, area.width() - 2 * margin, area.height() - 2 * margin);
    placed = true;
  }
  setVisible(shown);
  // The list is left as it is while hidden; the Refresh that shows the panel again rebuilds it.
  if (!shown) return;
  raise();
  list->clear();
  for (const Console::LogEntry* entry : console->VisibleEntries()) {
    // Items are plain text: a message is never read as markup.
    auto* item = new QListWidgetItem(ItemText(*entry), list);
    item->setForeground(ToQColor(Console::ColourOf(entry->type)));
  }
  list->scrollToBottom();
}

// The widget a key press is meant for: the focused one, or the active window when nothing has the
// focus. It is null when neither exists, and then no key is handled.
QObject* ConsoleWindow::KeyboardTarget() {
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  return QApplication::activeWindow();
}

bool ConsoleWindow::TypingInTextField() {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) return false;
  // A combo box takes typed text only when it is editable; otherwise its focus does not count as
  // typing.
  if (auto* combo = qobject_cast<QComboBox*>(focus)) return combo->isEditable();
  return qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus) ||
         qobject_cast<QAbstractSpinBox*>(focus);
}

bool ConsoleWindow::HandleKey(QKeyEvent& event) {
  // Repeats are dropped so that a key held down acts once. Shift is absent from the modifiers
  // below, so a shifted key still reaches the console.
  if (console == nullptr || event.isAutoRepeat()) return false;
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  return console->HandleKeyDown(event.key(), TypingInTextField());
}

bool ConsoleWindow::eventFilter(QObject* watched, QEvent* event) {
  // A key press reaches the filter once per object it travels through; only its first widget counts.
  if (event->type() == QEvent::KeyPress && watched == KeyboardTarget()) {
    // Returning true ends the event here, so a key the console has used does not also act in the
    // focused widget.
    if (HandleKey(static_cast<QKeyEvent&>(*event))) return true;
  }
  const bool mouseEvent = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove;
  if (watched == titleBar && mouseEvent) {
    const auto& mouse = static_cast<const QMouseEvent&>(*event);
    // Keeps the distance from the panel's corner to the pointer. A press at (300, 200) with the
    // panel at (100, 50) stores (200, 150), and a move to (320, 210) puts the panel at (120, 60).
    // The pointer is global and the panel's place is relative to its parent, but that fixed offset
    // cancels out.
    if (event->type() == QEvent::MouseButtonPress) dragStart = mouse.globalPosition().toPoint() - pos();
    if (event->type() == QEvent::MouseMove && (mouse.buttons() & Qt::LeftButton)) {
      move(mouse.globalPosition().toPoint() - dragStart);
    }
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace marvisto
