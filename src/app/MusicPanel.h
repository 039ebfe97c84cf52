#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "app/FileChooser.h"

class QLabel;
class QPushButton;
class QSlider;

namespace marvisto {

// The background music: a button that adds tracks, the music bar over the whole list, and one
// entry per track in playing order.
class MusicPanel : public QWidget {
  Q_OBJECT

 public:
  using FileChosen = std::function<void(const std::string& path)>;

  explicit MusicPanel(QWidget* parent = nullptr);

  // Holds the music entries in a box layout ending in a stretch.
  QWidget* MusicList() const { return musicList; }
  // Its range is in milliseconds; it shows where the music is, the user does not drag it.
  QSlider* MusicSlider() const { return musicSlider; }
  QPushButton* AddButton() const { return addButton; }
  FileChooser& Chooser() { return chooser; }
  void OnFileChosen(FileChosen chosen) { onFileChosen = std::move(chosen); }
  // The bar moves without telling anyone, so the time shown follows it once a frame.
  void ShowPosition();

 private:
  void Browse();

  QPushButton* addButton;
  QSlider* musicSlider;
  QLabel* positionText;
  QWidget* musicList;
  FileChosen onFileChosen;
  FileChooser chooser{FileChooser::musicFolderKey, QStandardPaths::MusicLocation};
};

}  // namespace marvisto
