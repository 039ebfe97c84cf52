#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace marvisto {

// The mirror/mimic controls: the background video, the webcam in the overlay with its remove
// button, the webcams that can be chosen, the overlay's opacity, mirroring and alignment.
class MirrorMimicPanel : public QWidget {
  Q_OBJECT

 public:
  explicit MirrorMimicPanel(QWidget* parent = nullptr);

  QLabel* BackgroundVideoLabel() const { return backgroundVideoLabel; }
  QWidget* WebcamPicture() const { return webcamPicture; }
  QWidget* WebcamEmptyState() const { return webcamEmptyState; }
  QLabel* WebcamLabel() const { return webcamLabel; }
  QToolButton* RemoveWebcamButton() const { return removeWebcamButton; }
  // Gets one button per webcam that can be chosen.
  QWidget* WebcamOptions() const { return webcamOptions; }
  // 0 to 100.
  QSlider* OpacitySlider() const { return opacitySlider; }
  // The slider's value, written by the scene.
  QLabel* OpacityValue() const { return opacityValue; }
  QPushButton* MirrorButton() const { return mirrorButton; }
  QPushButton* AlignButton() const { return alignButton; }

 private:
  QLabel* backgroundVideoLabel;
  QWidget* webcamPicture;
  QWidget* webcamEmptyState;
  QLabel* webcamLabel;
  QToolButton* removeWebcamButton;
  QWidget* webcamOptions;
  QSlider* opacitySlider;
  QLabel* opacityValue;
  QPushButton* mirrorButton;
  QPushButton* alignButton;
};

}  // namespace marvisto
