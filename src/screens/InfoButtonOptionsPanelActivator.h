#pragma once

#include <QObject>
#include <Qt>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineHandle.h"

class QWidget;

namespace marvisto {

class PlatformCheck;

// Opens the options panel of a video or mark list entry on a right click (desktop) or a press
// held for a second (phones), the hold measured on the engine's clock.
class InfoButtonOptionsPanelActivator : public engine::Component {
 public:
  // A pointer event over an entry: the button and the widget under the pointer.
  struct PointerEvent {
    Qt::MouseButton button = Qt::LeftButton;
    QWidget* target = nullptr;
  };

  static constexpr float holdSeconds = 1;
  static constexpr int mobileDragThreshold = 45;

  InfoButtonOptionsPanelActivator(const PlatformCheck& platformCheck, QWidget* videoInfoButtonsPanel,
                                  QWidget* markInfoButtonsPanel, QWidget* optionsPanel);
  ~InfoButtonOptionsPanelActivator() override;

  void Awake() override;

  void DetectRightClick(const PointerEvent& event);
  void DetectPointerDown(const PointerEvent& event);
  void DetectPointerUp(const PointerEvent& event);
  void OnPointerClick(const PointerEvent& event) { onPointerClick.Invoke(event); }
  void OnPointerDown(const PointerEvent& event) { onPointerDown.Invoke(event); }
  void OnPointerUp(const PointerEvent& event) { onPointerUp.Invoke(event); }

  // Forwards the widget's mouse presses and releases to the operations above.
  void Watch(QWidget& entry);

  engine::Event<PointerEvent> onPointerClick;
  engine::Event<PointerEvent> onPointerDown;
  engine::Event<PointerEvent> onPointerUp;

 private:
  class MouseFilter;

  void ApplyTargetRule(const PointerEvent& event);
  engine::Routine OpenMenuOnHold(PointerEvent event);

  const PlatformCheck& platformCheck;
  QWidget* videoInfoButtonsPanel;
  QWidget* markInfoButtonsPanel;
  QWidget* optionsPanel;
  MouseFilter* mouseFilter = nullptr;
  engine::RoutineHandle holdRoutine;
};

}  // namespace marvisto
