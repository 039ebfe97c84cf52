/*
 * Sets the two play and pause pictures to match the toggle, then hands them, and the previous and
 * next buttons with their pictures, to scene components that take over from there.
 */
#include "app/EditorSceneTransport.h"

#include <QToolButton>

#include "app/EditorScene.h"
#include "app/TransportPanel.h"
#include "platform/engine/Scene.h"
#include "platform/ui/UiImage.h"
#include "screens/UiImageInteractableMonitor.h"
#include "screens/UiToggleSpriteSwitcher.h"

namespace marvisto {

void AddTransportLooks(engine::Scene& scene, const EditorSceneParts& parts) {
  TransportPanel& transport = parts.transport;
  QToolButton& playPause = *transport.PlayPauseToggle();
  // The pictures outlive the scene: a new one starts from the toggle as it is.
  transport.PauseImage().SetAlpha(playPause.isChecked() ? 1 : 0);
  // One picture starts opaque and the other clear: a checked toggle gives pause 1 and play 0.
  transport.PlayImage().SetAlpha(playPause.isChecked() ? 0 : 1);
  scene.Add<UiToggleSpriteSwitcher>(transport.PauseImage(), transport.PlayImage(), playPause);
  scene.Add<UiImageInteractableMonitor>(*transport.PreviousButton(), transport.PreviousImage());
  scene.Add<UiImageInteractableMonitor>(*transport.NextButton(), transport.NextImage());
}

}  // namespace marvisto
