#pragma once

#include <QString>

class QMenu;
class QWidget;

namespace marvisto {

// Help > About: the version, and whether the screens' pictures are decoded on the GPU or in
// software, as the players last said (nothing is asked of them when the box opens).
class AboutBox {
 public:
  static void AddTo(QMenu& help, QWidget& window);
  static QString Text();
};

}  // namespace marvisto
