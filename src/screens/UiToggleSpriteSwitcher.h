#pragma once

#include <QMetaObject>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class QAbstractButton;

namespace marvisto {

class UiImage;

// A two-state button shown by two pictures that cross-fade when it is switched: onImage while it
// is on, offImage while it is off. The button's own icon is switched off.
class UiToggleSpriteSwitcher : public engine::Component {
 public:
  UiToggleSpriteSwitcher(UiImage& onImage, UiImage& offImage, QAbstractButton& toggle, float duration = 0.1F);
  ~UiToggleSpriteSwitcher() override;

  void Awake() override;
  void OnToggleValueChanged(bool on);

  float Duration() const { return duration; }
  void SetDuration(float seconds);

  UiImage& onImage;
  UiImage& offImage;
  QAbstractButton& toggle;

 private:
  engine::Routine CrossFade(bool on);

  float duration;
  QMetaObject::Connection valueChanged;
};

}  // namespace marvisto
