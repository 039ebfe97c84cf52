#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

class QScrollArea;

namespace marvisto {

// The playlist beside the screens: one entry per added source, in playlist order. A grip at its
// side folds it away to give the screens its room, and back.
class PlaylistPanel : public QWidget {
  Q_OBJECT

 public:
  // How far the fold moves the panel: its widest.
  static constexpr float foldDistance = 320;

  explicit PlaylistPanel(QWidget* parent = nullptr);

  // Holds the video entries in a box layout ending in a stretch.
  QWidget* VideoList() const { return videoList; }
  // The picture audio entries show instead of a thumbnail.
  static QPixmap WaveformPicture();

  // Beside the panel, and shown while it is folded away.
  QWidget* Grip() const { return grip; }
  // At x 0 the panel is in place; at -foldDistance it is folded away.
  RectTransform& Fold() { return fold; }
  // Gives the panel the width the fold leaves it.
  void FollowFold();
  // What the pointer does on the grip.
  std::function<void(const UiEvent&)> onGripEvent;

 private:
  QScrollArea* scrollArea;
  QWidget* videoList;
  QWidget* grip;
  RectTransform fold{"playlistFold"};
  float shownFraction = 1;
};

}  // namespace marvisto
