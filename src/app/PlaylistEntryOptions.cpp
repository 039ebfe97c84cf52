/*
 * Shows a popup of four buttons for the playlist entry under a right click. The application-wide
 * filter finds the entry, remembers it, moves the popup to the pointer and tells the activator of
 * the click. A button then hides the popup and clicks the matching button of the remembered entry,
 * so the work itself stays with the entry view.
 */
#include "app/PlaylistEntryOptions.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "playback/PlaylistItemView.h"
#include "screens/InfoButtonOptionsPanelActivator.h"

namespace marvisto {

PlaylistEntryOptions::PlaylistEntryOptions(QWidget& window, EntryOf entryOf,
                                           std::function<InfoButtonOptionsPanelActivator*()> activator)
    : QFrame(&window, Qt::Popup),
      window(window),
      entryOf(std::move(entryOf)),
      activator(std::move(activator)),
      rename(AddOption(tr("Rename"), [](PlaylistItemView& view) { view.renameButton->click(); })),
      moveUp(AddOption(tr("Move up"), [](PlaylistItemView& view) { view.moveUpButton->click(); })),
      moveDown(AddOption(tr("Move down"), [](PlaylistItemView& view) { view.moveDownButton->click(); })),
      remove(AddOption(tr("Remove"), [](PlaylistItemView& view) { view.removeButton->click(); })) {
  setObjectName(QStringLiteral("playlistEntryOptions"));
  setFrameShape(QFrame::StyledPanel);
  hide();
  qApp->installEventFilter(this);
}

PlaylistEntryOptions::~PlaylistEntryOptions() { qApp->removeEventFilter(this); }

// The first call creates the layout, so the order of the calls is the order on screen. The calls
// come from the constructor's member initialisers, which run in the order the members are
// declared.
QPushButton* PlaylistEntryOptions::AddOption(const QString& text, std::function<void(PlaylistItemView&)> action) {
  if (!layout()) new QVBoxLayout(this);
  auto* button = new QPushButton(text, this);
  button->setFlat(true);
  layout()->addWidget(button);
  connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
    hide();
    // The entry is held by a QPointer, which turns null if the view is destroyed while the popup
    // is open; the click then does nothing.
    if (entry) action(*entry);
  });
  return button;
}

bool PlaylistEntryOptions::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (event->type() != QEvent::MouseButtonPress || !widget || widget->window() != &window) {
    return QFrame::eventFilter(watched, event);
  }
  const auto* mouse = static_cast<QMouseEvent*>(event);
  PlaylistItemView* pressed = entryOf(*widget);
  InfoButtonOptionsPanelActivator* opener = activator();
  if (!pressed || !opener || mouse->button() != Qt::RightButton) return QFrame::eventFilter(watched, event);
  // Entry and position are set first, so they already match this click when the activator acts on
  // it. Returning true keeps the press from the widget under the pointer.
  entry = pressed;
  move(mouse->globalPosition().toPoint());
  opener->DetectRightClick({mouse->button(), pressed});
  return true;
}

}  // namespace marvisto
