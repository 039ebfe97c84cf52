/*
 * Toggles a handler twice on each of two platforms and counts its events: on LinuxPlayer each
 * event comes once, on Android neither does, and isOn ends false on both.
 */
#include <gtest/gtest.h>

#include "screens/ToggleHandler.h"

namespace marvisto {
namespace {

TEST(ToggleHandler, RaisesItsEventsOnDesktopsAndChangesSilentlyOnPhones) {
  for (const RuntimePlatform platform : {RuntimePlatform::LinuxPlayer, RuntimePlatform::Android}) {
    ToggleHandler toggle(platform);
    int on = 0;
    int off = 0;
    toggle.onToggleOn.AddListener([&on] { ++on; });
    toggle.onToggleOff.AddListener([&off] { ++off; });
    toggle.Toggle();
    toggle.Toggle();
    const bool desktop = platform == RuntimePlatform::LinuxPlayer;
    EXPECT_FALSE(toggle.isOn);
    EXPECT_EQ(on, desktop ? 1 : 0);
    EXPECT_EQ(off, desktop ? 1 : 0);
  }
}

}  // namespace
}  // namespace marvisto
