/*
 * Passes a control's events to the listeners of their kind while enabled; Awake disables it on
 * unlisted platforms.
 */
#include "screens/EventListenerPlatformSpecific.h"

#include "platform/ui/UiEventSource.h"

namespace marvisto {

EventListenerPlatformSpecific::~EventListenerPlatformSpecific() { delete source.data(); }

void EventListenerPlatformSpecific::ListenTo(QWidget& control) {
  // Ends listening to the earlier control. The QPointer is null if that source is already
  // destroyed.
  delete source.data();
  source = new UiEventSource(control, [this](const UiEvent& event) { OnEvent(event); });
}

void EventListenerPlatformSpecific::Awake() {
  if (!platformCheck.MatchesPlatform(platforms, PlatformCheckMode::RunningPlatform)) SetEnabled(false);
}

void EventListenerPlatformSpecific::OnEvent(const UiEvent& event) {
  if (Enabled()) Listeners(event.kind).Invoke(event);
}

}  // namespace marvisto
