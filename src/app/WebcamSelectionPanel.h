#pragma once

#include <QFrame>

namespace marvisto {

// The pop-up list of the webcams that can still be added, opened under the button that asks for
// it; its options are filled in by the webcam selection list.
class WebcamSelectionPanel : public QFrame {
  Q_OBJECT

 public:
  explicit WebcamSelectionPanel(QWidget& anchor);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The options' previews take their pictures' shapes after the panel opened.
  bool event(QEvent* event) override;

 private:
  void Place();

  QWidget& anchor;
};

}  // namespace marvisto
