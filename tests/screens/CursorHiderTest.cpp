/*
 * Checks that a resting pointer is hidden after a delay and shown again once it moves. The hider
 * reads the position through a callback when the scene ticks, and a hand-driven clock supplies the
 * time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "screens/CursorHider.h"

namespace marvisto {
namespace {

class CursorHiderTest : public testing::Test {
 protected:
  void Wait(double seconds) {
    // The clock goes first, so that the tick sees the time that has passed.
    clock->Advance(seconds);
    scene.Tick();
  }

  Vector2 position{10, 10};
  std::vector<bool> shownCalls;
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  engine::Scene scene{"editor", clock};
  CursorHider& hider = scene.Add<CursorHider>(CursorHider::Pointer{
      .position = [this] { return position; }, .show = [this](bool shown) { shownCalls.push_back(shown); }});
};

TEST_F(CursorHiderTest, HidesAfterTheDelayAndShowsOnTheNextMove) {
  Wait(0);
  Wait(4.9);
  EXPECT_TRUE(hider.PointerShown());
  // The rest is now 6 seconds long, past the delay, while 4.9 was still short of it.
  Wait(1.1);
  EXPECT_FALSE(hider.PointerShown());
  position = {11, 10};
  Wait(0.02);
  EXPECT_TRUE(hider.PointerShown());
  EXPECT_EQ(shownCalls, (std::vector<bool>{false, true}));
}

TEST_F(CursorHiderTest, AMovingPointerStays) {
  for (int i = 0; i < 20; ++i) {
    position.x += 1;
    Wait(1);
  }
  EXPECT_TRUE(hider.PointerShown());
  EXPECT_TRUE(shownCalls.empty());
}

}  // namespace
}  // namespace marvisto
