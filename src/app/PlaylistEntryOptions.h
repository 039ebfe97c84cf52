#pragma once

#include <QFrame>
#include <QPointer>
#include <functional>

#include "playback/PlaylistItemView.h"

class QPushButton;

namespace marvisto {

class InfoButtonOptionsPanelActivator;

// The options of one playlist entry, opened by a right click on it: rename, move up or down,
// remove. Each does what the entry's own small button does.
class PlaylistEntryOptions : public QFrame {
  Q_OBJECT

 public:
  // The entry view a widget of the list belongs to, or none.
  using EntryOf = std::function<PlaylistItemView*(QWidget& pressed)>;

  PlaylistEntryOptions(QWidget& window, EntryOf entryOf, std::function<InfoButtonOptionsPanelActivator*()> activator);
  ~PlaylistEntryOptions() override;

  PlaylistItemView* Entry() const { return entry; }
  QPushButton* RenameButton() const { return rename; }
  QPushButton* MoveUpButton() const { return moveUp; }
  QPushButton* MoveDownButton() const { return moveDown; }
  QPushButton* RemoveButton() const { return remove; }

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPushButton* AddOption(const QString& text, std::function<void(PlaylistItemView&)> action);

  QWidget& window;
  EntryOf entryOf;
  std::function<InfoButtonOptionsPanelActivator*()> activator;
  QPointer<PlaylistItemView> entry;
  QPushButton* rename;
  QPushButton* moveUp;
  QPushButton* moveDown;
  QPushButton* remove;
};

}  // namespace marvisto
