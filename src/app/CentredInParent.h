#pragma once

#include <QObject>

class QWidget;

namespace marvisto {

// Keeps a floating panel centred across its parent and a third of the way down, whenever it is
// shown or the parent changes size.
class CentredInParent : public QObject {
  Q_OBJECT

 public:
  explicit CentredInParent(QWidget& panel);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Centre();

  QWidget& panel;
};

}  // namespace marvisto
