#pragma once

class QGraphicsOpacityEffect;
class QWidget;

namespace marvisto {

// A common opacity, interactivity and pointer catching for a widget and everything inside it.
class CanvasGroup {
 public:
  explicit CanvasGroup(QWidget& widget);

  float Alpha() const { return alpha; }
  void SetAlpha(float value);
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);
  // Whether the group catches pointer input; when not, the pointer reaches what lies below.
  bool BlocksRaycasts() const { return blocksRaycasts; }
  void SetBlocksRaycasts(bool value);

 private:
  void ApplyVisibility();

  QWidget& widget;
  QGraphicsOpacityEffect* effect;
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool hiddenByGroup = false;
};

}  // namespace marvisto
