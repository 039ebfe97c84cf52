/*
 * Drives an Animator by hand through a scene with a manual clock and checks the values it passes
 * to its callbacks. Bools ease between 0 and 1, floats follow the value set, and triggers play
 * once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Animator.h"

namespace marvisto {
namespace {

class AnimatorTest : public testing::Test {
 protected:
  // The clock moves before the tick, so the tick sees the time that has passed.
  void Frame(double seconds = 0.1) {
    clock->Advance(seconds);
    scene.Tick();
  }

  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  engine::Scene scene{"editor", clock};
  Animator& animator = scene.Add<Animator>();
  std::vector<float> seen;
};

TEST_F(AnimatorTest, BoolEasesItsPropertyBothWaysFromWhereItIs) {
  animator.AnimateBool("ShowAddPanel", 0.4F, [this](float value) { seen.push_back(value); });
  ASSERT_EQ(seen.size(), 1U) << "applied at once";
  EXPECT_FLOAT_EQ(seen.back(), 0);
  Frame();
  animator.SetBool("ShowAddPanel", true);
  Frame();
  Frame();
  // Two frames of 0.1 s out of 0.4 s give 0.2 / 0.4 = 0.5.
  EXPECT_NEAR(seen.back(), 0.5F, 1e-4);
  animator.SetBool("ShowAddPanel", false);
  Frame();
  // The way back takes the full 0.4 s from 0.5, so one frame covers a quarter of it: 0.5 * 0.75 =
  // 0.375.
  EXPECT_NEAR(seen.back(), 0.375F, 1e-4) << "back from one half over the whole duration";
  for (int frame = 0; frame < 5; ++frame) Frame();
  EXPECT_FLOAT_EQ(seen.back(), 0);
  const std::size_t settled = seen.size();
  Frame();
  EXPECT_EQ(seen.size(), settled) << "nothing runs once it arrived";
}

TEST_F(AnimatorTest, FloatFollowsItsValueAndZeroDurationJumps) {
  float shown = -1;
  animator.SetFloat("volume", 0.25F);
  animator.AnimateFloat("volume", 0, [&shown](float value) { shown = value; });
  EXPECT_FLOAT_EQ(shown, 0.25F);
  animator.SetFloat("volume", 3);
  Frame();
  // The value is passed on as it is, not limited to 1.
  EXPECT_FLOAT_EQ(shown, 3);
}

TEST_F(AnimatorTest, TriggerPlaysOnceAndIsUsedUp) {
  animator.AnimateTrigger("pulse", 0.2F, [this](float value) { seen.push_back(value); });
  animator.SetTrigger("pulse");
  EXPECT_TRUE(animator.TriggerSet("pulse"));
  Frame();
  // The trigger is used up by the first frame that plays it, not at the end of its 0.2 s.
  EXPECT_FALSE(animator.TriggerSet("pulse"));
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_FLOAT_EQ(seen.back(), 1);
  const std::size_t played = seen.size();
  Frame();
  EXPECT_EQ(seen.size(), played) << "played once";
  animator.SetTrigger("other");
  Frame();
  EXPECT_TRUE(animator.TriggerSet("other")) << "a trigger nothing plays stays set";
}

}  // namespace
}  // namespace marvisto
