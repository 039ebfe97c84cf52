#pragma once

#include <QWidget>

class QLabel;
class QSlider;
class QToolButton;

namespace marvisto {

class UiImage;
class VideoPanelController;

// The playback controls under the screens: seek bar, time counter, play/pause, stop, previous and
// next video, one-second steps, the two rate toggles and full screen. Each tooltip names its keys.
class TransportPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TransportPanel(QWidget* parent = nullptr);

  // Gives the controller its widgets and binds every control to it.
  void Connect(VideoPanelController& controller);

  QSlider* SeekSlider() const { return seekSlider; }
  QLabel* TimeCounter() const { return timeCounter; }
  QToolButton* PlayPauseToggle() const { return playPause; }
  QToolButton* StopButton() const { return stop; }
  QToolButton* StepBackButton() const { return stepBack; }
  QToolButton* StepForwardButton() const { return stepForward; }
  QToolButton* FullscreenButton() const { return fullscreen; }
  QToolButton* PreviousButton() const { return previous; }
  QToolButton* NextButton() const { return next; }
  // The pictures drawn over play/pause (cross-faded by the scene) and over previous and next
  // (tinted by the scene while the buttons cannot be used).
  UiImage& PlayImage() const { return *playImage; }
  UiImage& PauseImage() const { return *pauseImage; }
  UiImage& PreviousImage() const { return *previousImage; }
  UiImage& NextImage() const { return *nextImage; }

 private:
  QToolButton* MakeButton(const QString& toolTip, bool checkable = false);

  QSlider* seekSlider;
  QLabel* timeCounter;
  QToolButton* playPause;
  QToolButton* stop;
  QToolButton* previous;
  QToolButton* next;
  QToolButton* stepBack;
  QToolButton* stepForward;
  QToolButton* rewind;
  QToolButton* fastForward;
  QToolButton* fullscreen;
  UiImage* playImage;
  UiImage* pauseImage;
  UiImage* previousImage;
  UiImage* nextImage;
};

}  // namespace marvisto
