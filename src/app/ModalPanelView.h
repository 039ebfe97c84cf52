#pragma once

#include <QFrame>
#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;

namespace marvisto {

class CanvasGroup;

// The panel every message and question is shown in, centred over the window's content. While it
// holds the window, keys and clicks meant for anything else in it go nowhere.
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

  // The panel's own keys while it holds the window: the window's shortcuts are not asked.
  std::function<void()> onEnter;
  std::function<void()> onEscape;
  // Takes the keyboard from the rest of the window, and gives it back to where it was when let go.
  void Hold(bool hold);
  bool Holds() const { return holding; }

  // Keeps the panel centred in its parent; while holding, keeps input from the rest of the window.
  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Centre();
  bool Held(QObject* watched, QEvent& event);
  bool Outside(const QObject* watched) const;
  void FocusButton(int step);

  QLabel* message;
  QLabel* icon;
  QPushButton* yes;
  QPushButton* no;
  QPushButton* cancel;
  std::unique_ptr<CanvasGroup> group;
  bool holding = false;
  QPointer<QWidget> focusBefore;
};

}  // namespace marvisto
