#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>

#include "app/AnnotationPanel.h"

namespace marvisto {

// The stage with what is drawn over it: the annotation panel, the loading notice and the picture
// shown for audio files.
class ScreenArea : public QWidget {
  Q_OBJECT

 public:
  explicit ScreenArea(QWidget& stage, QWidget* parent = nullptr);

  QLabel* AnnotationText() const { return annotationPanel->Text(); }
  QWidget* LoadingIcon() const { return loadingIcon; }
  QWidget* AudioFileImage() const { return audioFileImage; }

  // A double click on the screens: full screen in or out.
  std::function<void()> onDoubleClicked;
  // After the area and the stage in it took a new size.
  std::function<void()> onResized;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QWidget& stage;
  AnnotationPanel* annotationPanel;
  QLabel* loadingIcon;
  QLabel* audioFileImage;
};

}  // namespace marvisto
