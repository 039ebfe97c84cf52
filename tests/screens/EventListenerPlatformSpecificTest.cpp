/*
 * Checks two components that pass UI events on to listeners when the running platform is in the
 * list they were given. Both tests build a PlatformCheck whose own list differs from `desktops`,
 * so a pass shows that the second list decides. Events are handed in directly and counted by
 * lambdas, so no window or event loop takes part.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "screens/EventListenerPlatformSpecific.h"
#include "screens/OnPointerEnterPlatformSpecific.h"

namespace marvisto {
namespace {

const std::vector<RuntimePlatform> desktops{RuntimePlatform::LinuxPlayer, RuntimePlatform::WindowsPlayer};

TEST(EventListenerPlatformSpecific, ForwardsEachKindToItsListenersOnListedPlatformsOnly) {
  // Android is in the check's own list but not in `desktops`, so that round expects a disabled
  // listener and a count of 0; LinuxPlayer is the reverse and expects 1.
  for (const RuntimePlatform running : {RuntimePlatform::LinuxPlayer, RuntimePlatform::Android}) {
    const PlatformCheck platformCheck({RuntimePlatform::Android}, running);
    engine::Scene scene{"editor", std::make_shared<engine::ManualClock>()};
    auto& listener = scene.Add<EventListenerPlatformSpecific>(platformCheck, desktops);
    int entered = 0;
    int scrolled = 0;
    listener.Listeners(UiEventKind::PointerEnter).AddListener([&entered](const UiEvent&) { ++entered; });
    listener.Listeners(UiEventKind::Scroll).AddListener([&scrolled](const UiEvent&) { ++scrolled; });
    listener.OnEvent({.kind = UiEventKind::PointerEnter});
    // No listener is registered for this kind, so neither counter may move.
    listener.OnEvent({.kind = UiEventKind::UpdateSelected});
    const bool listed = running == RuntimePlatform::LinuxPlayer;
    EXPECT_EQ(listener.Enabled(), listed);
    EXPECT_EQ(entered, listed ? 1 : 0);
    EXPECT_EQ(scrolled, 0);
  }
}

TEST(OnPointerEnterPlatformSpecific, RaisesOnListedPlatformsWhileItsFlagIsSet) {
  struct Case {
    RuntimePlatform running;
    bool enabled;
    int raised;
  };
  for (const Case& c : {Case{RuntimePlatform::WindowsPlayer, true, 1}, Case{RuntimePlatform::WindowsPlayer, false, 0},
                        Case{RuntimePlatform::IPhonePlayer, true, 0}}) {
    const PlatformCheck platformCheck({RuntimePlatform::LinuxPlayer}, c.running);
    OnPointerEnterPlatformSpecific hover(platformCheck, desktops);
    EXPECT_TRUE(hover.enabled);
    hover.enabled = c.enabled;
    int raised = 0;
    // Adds 1 only if the event arrives with position {3, 4}, so a count of 1 also proves that the
    // position reaches the listener.
    hover.onPointerEnter.AddListener([&raised](const UiEvent& event) { raised += event.position == Vector2{3, 4}; });
    hover.OnPointerEnter({.kind = UiEventKind::PointerEnter, .position = {3, 4}});
    EXPECT_EQ(raised, c.raised);
  }
}

}  // namespace
}  // namespace marvisto
