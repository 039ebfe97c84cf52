/*
 * Applies one on or off state to the widgets and components when the running platform is listed,
 * then calls onRun, which therefore finds them already switched.
 */
#include "screens/PlatformDependentActivator.h"

#include <QWidget>

namespace marvisto {

void PlatformDependentActivator::Awake() {
  if (!platformCheck.MatchesPlatform(settings.platforms, PlatformCheckMode::RunningPlatform)) return;
  const bool active = settings.state == State::Activate;
  for (QWidget* widget : settings.actOn) widget->setVisible(active);
  for (engine::Component* behaviour : settings.behaviours) behaviour->SetEnabled(active);
  if (settings.onRun) settings.onRun();
}

}  // namespace marvisto
