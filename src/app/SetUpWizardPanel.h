#pragma once

#include <QFrame>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace marvisto {

// The set-up wizard's panel over the screens: a question, four answer buttons, the webcam
// options and the link entry.
class SetUpWizardPanel : public QFrame {
  Q_OBJECT

 public:
  explicit SetUpWizardPanel(QWidget* parent = nullptr);

  QLabel* Header() const { return header; }
  const std::array<QPushButton*, 4>& Buttons() const { return buttons; }
  QWidget* WebcamPanel() const { return webcamPanel; }
  QWidget* LinkPanel() const { return linkPanel; }
  QLineEdit* LinkField() const { return linkField; }
  QPushButton* LinkButton() const { return linkButton; }
  QPushButton* CancelButton() const { return cancelButton; }

  // Keeps the panel centred in its parent.
  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  void showEvent(QShowEvent* event) override;
  // A question with other answers, or the webcam list filling in, changes the panel's size.
  bool event(QEvent* event) override;

 private:
  void Centre();

  QLabel* header;
  std::array<QPushButton*, 4> buttons{};
  QWidget* webcamPanel;
  QWidget* linkPanel;
  QLineEdit* linkField;
  QPushButton* linkButton;
  QPushButton* cancelButton;
};

}  // namespace marvisto
