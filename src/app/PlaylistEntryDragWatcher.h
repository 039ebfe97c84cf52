#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <string>

class QLabel;
class QWidget;

namespace marvisto {

class DragAndDropHandler;

// Lets a playlist entry be dragged onto a screen: past the drag distance a half-transparent copy
// of its name follows the pointer, and the release over the stage drops it there.
class PlaylistEntryDragWatcher : public QObject {
  Q_OBJECT

 public:
  // The entry's video for a widget inside the list, or nothing when it is no video entry.
  using EntryPath = std::function<std::optional<std::string>(QWidget& pressed, QString& name)>;

  PlaylistEntryDragWatcher(QWidget& window, QWidget& stage, std::function<DragAndDropHandler*()> handler,
                           EntryPath entryPath);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Float(QPoint globalPosition);
  void EndDrag(QPoint globalPosition);

  QWidget& window;
  QWidget& stage;
  std::function<DragAndDropHandler*()> handler;
  EntryPath entryPath;
  QLabel* floating;
  QPointer<QWidget> pressedWidget;
  QPoint pressedAt;
  std::optional<std::string> path;
  QString name;
  bool dragging = false;
};

}  // namespace marvisto
