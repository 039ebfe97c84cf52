#pragma once

#include <QFrame>

class QLineEdit;
class QPushButton;

namespace marvisto {

// The share-by-e-mail panel: the recipient's address, an optional message, Send and Cancel;
// centred over the window's content while it is open.
class SharePanel : public QFrame {
  Q_OBJECT

 public:
  explicit SharePanel(QWidget* parent = nullptr);

  QLineEdit* Address() const { return address; }
  QLineEdit* Message() const { return message; }
  QPushButton* SendButton() const { return send; }
  QPushButton* CancelButton() const { return cancel; }

 private:
  QLineEdit* address;
  QLineEdit* message;
  QPushButton* send;
  QPushButton* cancel;
};

}  // namespace marvisto
