#pragma once

#include <QColor>

#include "platform/engine/Component.h"

class QWidget;

namespace marvisto {

class UiImage;

// Gives an image the look of a control's state: its normal colour while the control can be
// used, its disabled colour while it cannot.
class UiImageInteractableMonitor : public engine::Component {
 public:
  // Qt controls carry no colours of their own for this; these are a control's usual ones.
  struct Colors {
    QColor normalColor = Qt::white;
    QColor disabledColor = QColor(200, 200, 200, 128);
  };

  UiImageInteractableMonitor(QWidget& selectable, UiImage& target);
  UiImageInteractableMonitor(QWidget& selectable, UiImage& target, Colors colors);

  void Update() override;

  QWidget& selectable;
  UiImage& target;
  Colors colors;
  // The state last seen; the opposite of the control's at creation, so the first frame applies a colour.
  bool interactable;
};

}  // namespace marvisto
