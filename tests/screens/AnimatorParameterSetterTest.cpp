/*
 * Checks how the setter passes values on to the animator. SetKey stores a name that the
 * one-argument calls use, while the two-argument calls carry their own. Without a stored key, a
 * one-argument call must log an error and leave the animator alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Animator.h"
#include "screens/AnimatorParameterSetter.h"
#include "support/LogRecorder.h"

namespace marvisto {
namespace {

class AnimatorParameterSetterTest : public testing::Test {
 protected:
  engine::Scene scene{"editor", std::make_shared<engine::ManualClock>()};
  Animator& animator = scene.Add<Animator>();
  AnimatorParameterSetter& setter = scene.Add<AnimatorParameterSetter>(animator);
  LogRecorder log;
};

TEST_F(AnimatorParameterSetterTest, OneArgumentFormsWithoutAKeySetNothingAndSaySo) {
  setter.SetBool(true);
  setter.SetFloat(2.5F);
  setter.SetFloatFromInt(4);
  // One error for each of the three calls, so no call fails silently.
  EXPECT_EQ(log.Count(LogKind::Error), 3);
  EXPECT_TRUE(log.Has(LogKind::Error, "key must be set before calling this method"));
  EXPECT_FALSE(animator.GetBool(""));
  EXPECT_FLOAT_EQ(animator.GetFloat(""), 0);
}

TEST_F(AnimatorParameterSetterTest, SetsTheNamedOrTheKeyedParameter) {
  setter.SetKey("speed");
  setter.SetFloatFromInt(3);
  EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 3);
  // The key is still "speed" here, yet the value must land under the name passed in the call.
  setter.SetFloat("zoom", 1.5F);
  setter.SetBool("ShowHelpPanel", true);
  setter.SetTrigger("pulse");
  EXPECT_FLOAT_EQ(animator.GetFloat("zoom"), 1.5F);
  EXPECT_TRUE(animator.GetBool("ShowHelpPanel"));
  EXPECT_TRUE(animator.TriggerSet("pulse"));
  EXPECT_EQ(log.Count(LogKind::Error), 0);
}

}  // namespace
}  // namespace marvisto
