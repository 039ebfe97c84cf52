#pragma once

#include <QPixmap>
#include <QWidget>

class QScrollArea;

namespace marvisto {

// The playlist beside the screens: one entry per added source, in playlist order.
class PlaylistPanel : public QWidget {
  Q_OBJECT

 public:
  explicit PlaylistPanel(QWidget* parent = nullptr);

  // Holds the video entries in a box layout ending in a stretch.
  QWidget* VideoList() const { return videoList; }
  // The picture audio entries show instead of a thumbnail.
  static QPixmap WaveformPicture();

 private:
  QScrollArea* scrollArea;
  QWidget* videoList;
};

}  // namespace marvisto
