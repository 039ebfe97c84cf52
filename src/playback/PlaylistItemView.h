#pragma once

#include <QColor>
#include <QFrame>
#include <QPixmap>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;

namespace marvisto {

// One entry of a playlist list as the user sees it: the entry's button (its thumbnail and name),
// a volume slider with its picture, move up and down, rename and remove. The object name tells
// the entry's kind to the logic behind it.
class PlaylistItemView : public QFrame {
  Q_OBJECT

 public:
  explicit PlaylistItemView(const QString& objectName, QWidget* parent = nullptr);

  QLabel* thumbnail;
  QPushButton* button;
  QLabel* label;
  QSlider* volumeSlider;
  QLabel* fullVolumeIcon;
  QLabel* halfVolumeIcon;
  QLabel* muteIcon;
  QToolButton* moveUpButton;
  QToolButton* moveDownButton;
  QToolButton* renameButton;
  QToolButton* removeButton;
  QLineEdit* renameField;
  QColor selectedColor{0x2f, 0x6f, 0xb5};
  QColor selectedHighlightColor{0x3c, 0x84, 0xd0};
  // Shown as the thumbnail of audio files.
  QPixmap waveformTexture;

  void ShowThumbnail(const QPixmap& picture);
  // The entry's file was not found: it cannot be played or selected, only renamed, moved or removed.
  void ShowMissing(const QString& path);
  // Opens the rename field over the name, holding the name to edit.
  void BeginRename();
  void EndRename();

  // Enter and Escape in the rename field are the field's: Enter renames, Escape leaves the name.
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace marvisto
