#pragma once

#include <QPointer>
#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/UiEvent.h"
#include "screens/PlatformCheck.h"

class QWidget;

namespace marvisto {

class UiEventSource;

// Listeners for every kind of UI event of one control, heard only on the listed platforms: on
// any other it disables itself at creation.
class EventListenerPlatformSpecific : public engine::Component {
 public:
  EventListenerPlatformSpecific(const PlatformCheck& platformCheck, std::vector<RuntimePlatform> platforms)
      : platforms(std::move(platforms)), platformCheck(platformCheck) {}
  ~EventListenerPlatformSpecific() override;

  void Awake() override;
  // Hears the control's events from Qt, until either of them goes.
  void ListenTo(QWidget& control);

  engine::Event<const UiEvent&>& Listeners(UiEventKind kind) { return listeners[static_cast<std::size_t>(kind)]; }
  // Every callback of the control comes here; its kind picks the listeners.
  void OnEvent(const UiEvent& event);

  std::vector<RuntimePlatform> platforms;

 private:
  const PlatformCheck& platformCheck;
  std::array<engine::Event<const UiEvent&>, uiEventKindCount> listeners;
  QPointer<UiEventSource> source;
};

}  // namespace marvisto
