#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace marvisto {

class CanvasGroup;

// The panel every message and question is shown in, centred over the window's content.
class ModalPanelView : public QFrame {
  Q_OBJECT

 public:
  explicit ModalPanelView(QWidget* parent = nullptr);
  ~ModalPanelView() override;

  QLabel* Message() const { return message; }
  QLabel* Icon() const { return icon; }
  QPushButton* YesButton() const { return yes; }
  QPushButton* NoButton() const { return no; }
  QPushButton* CancelButton() const { return cancel; }
  CanvasGroup& Group() { return *group; }

  // Keeps the panel centred in its parent.
  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Centre();

  QLabel* message;
  QLabel* icon;
  QPushButton* yes;
  QPushButton* no;
  QPushButton* cancel;
  std::unique_ptr<CanvasGroup> group;
};

}  // namespace marvisto
