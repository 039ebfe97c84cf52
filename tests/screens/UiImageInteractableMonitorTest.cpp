/*
 * Checks that a monitor paints an icon to match whether its button is enabled, on its first frame
 * and after a later change.
 */
#include <gtest/gtest.h>

#include <QToolButton>
#include <memory>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/ui/UiImage.h"
#include "screens/UiImageInteractableMonitor.h"

namespace marvisto {
namespace {

TEST(UiImageInteractableMonitor, ColoursTheImageOnTheFirstFrameAndOnEachChange) {
  auto clock = std::make_shared<engine::ManualClock>();
  engine::Scene scene{"editor", clock};
  QToolButton button;
  UiImage icon{QIcon(), {16, 16}, button};
  const UiImageInteractableMonitor::Colors colors{.normalColor = Qt::white, .disabledColor = QColor(90, 90, 90)};
  for (const bool enabled : {true, false}) {
    button.setEnabled(enabled);
    // Red is neither expected colour, so a match proves that the monitor painted.
    icon.SetColor(Qt::red);
    auto& monitor = scene.Add<UiImageInteractableMonitor>(button, icon, colors);
    clock->Advance(0.02);
    scene.Tick();
    EXPECT_EQ(icon.Color(), enabled ? colors.normalColor : colors.disabledColor);
    // Stops this monitor from painting the shared icon in the next round.
    monitor.SetEnabled(false);
  }

  auto& monitor = scene.Add<UiImageInteractableMonitor>(button, icon, colors);
  clock->Advance(0.02);
  scene.Tick();
  // The loop left the button disabled, so this is a real change.
  button.setEnabled(true);
  clock->Advance(0.02);
  scene.Tick();
  EXPECT_EQ(icon.Color(), colors.normalColor);
  EXPECT_TRUE(monitor.interactable);
}

}  // namespace
}  // namespace marvisto
