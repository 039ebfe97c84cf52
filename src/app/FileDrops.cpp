/*
 * Watches the drag and drop events of one window and hands the usable local paths of a drop to a
 * callback. Usable judges the files both while the drag hovers and at the drop, so both steps go
 * by the same rule.
 */
#include "app/FileDrops.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "playback/MediaFileKinds.h"

namespace marvisto {

// The window becomes the parent, so this object lives until the window is destroyed.
FileDrops::FileDrops(QWidget& window, Dropped onDropped) : QObject(&window), onDropped(std::move(onDropped)) {
  window.setAcceptDrops(true);
  window.installEventFilter(this);
}

std::vector<std::string> FileDrops::Usable(const QList<QUrl>& urls) {
  std::vector<std::string> paths;
  for (const QUrl& url : urls) {
    if (!url.isLocalFile()) continue;
    const std::string path = url.toLocalFile().toStdString();
    if (IsPresentationFile(path) || IsMediaFile(path)) paths.push_back(path);
  }
  return paths;
}

bool FileDrops::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    // Enter and move events both derive from QDropEvent, so one cast serves the two.
    auto* drag = static_cast<QDropEvent*>(event);
    if (!Usable(drag->mimeData()->urls()).empty()) {
      drag->acceptProposedAction();
      return true;
    }
    // Returning true here as well keeps the window's own handlers from answering the drag.
    drag->ignore();
    return true;
  }
  if (event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    const std::vector<std::string> paths = Usable(drop->mimeData()->urls());
    if (paths.empty()) return false;
    drop->acceptProposedAction();
    onDropped(paths);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace marvisto
