/*
 * Checks that a checkable button cross-fades two images: checked brings pause to alpha 1 and play
 * to 0, unchecked goes the other way. The switcher reacts to the button's state change, and frames
 * on the manual clock carry the fade on. The fixture starts unchecked with pause transparent, the
 * state the tests build on.
 */
#include <gtest/gtest.h>

#include <QToolButton>
#include <memory>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/ui/UiImage.h"
#include "screens/UiToggleSpriteSwitcher.h"
#include "support/LogRecorder.h"

namespace marvisto {
namespace {

class UiToggleSpriteSwitcherTest : public testing::Test {
 protected:
  void Frame(double seconds) {
    clock->Advance(seconds);
    scene.Tick();
  }

  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  engine::Scene scene{"editor", clock};
  QToolButton toggle;
  UiImage pause{QIcon(), {16, 16}, toggle};
  UiImage play{QIcon(), {16, 16}, toggle};
  LogRecorder log;

  void SetUp() override {
    toggle.setCheckable(true);
    pause.SetAlpha(0);
    Frame(0.02);
  }
};

TEST_F(UiToggleSpriteSwitcherTest, CrossFadesOverItsDurationInRealTime) {
  auto& switcher = scene.Add<UiToggleSpriteSwitcher>(pause, play, toggle, 0.2F);
  toggle.setChecked(true);
  EXPECT_TRUE(log.Has(LogKind::Message, "OnToggleValueChanged to: True"));
  // Half of the 0.2 s duration gives 0.5 on both; the next 0.15 s overruns the end, and the alphas
  // stop at 1 and 0.
  Frame(0.1);
  EXPECT_NEAR(pause.Alpha(), 0.5F, 1e-4);
  EXPECT_NEAR(play.Alpha(), 0.5F, 1e-4);
  Frame(0.15);
  EXPECT_FLOAT_EQ(pause.Alpha(), 1);
  EXPECT_FLOAT_EQ(play.Alpha(), 0);

  toggle.setChecked(false);
  EXPECT_TRUE(log.Has(LogKind::Message, "OnToggleValueChanged to: False"));
  // 0.05 s of 0.2 s is a quarter of the way back up from 0.
  Frame(0.05);
  EXPECT_NEAR(play.Alpha(), 0.25F, 1e-4) << "from where the pictures are, not from the start";
  EXPECT_FLOAT_EQ(switcher.Duration(), 0.2F);
}

TEST_F(UiToggleSpriteSwitcherTest, ADurationBelowZeroBecomesZeroAndSwitchesAtOnce) {
  auto& switcher = scene.Add<UiToggleSpriteSwitcher>(pause, play, toggle, -1.0F);
  EXPECT_FLOAT_EQ(switcher.Duration(), 0);
  switcher.SetDuration(-3);
  EXPECT_FLOAT_EQ(switcher.Duration(), 0);
  // No frame follows, so the switch has to happen within this call.
  toggle.setChecked(true);
  EXPECT_FLOAT_EQ(pause.Alpha(), 1);
  EXPECT_FLOAT_EQ(play.Alpha(), 0);
}

TEST_F(UiToggleSpriteSwitcherTest, StopsListeningWhenItGoes) {
  {
    engine::Scene shortLived{"old", clock};
    // With a duration of zero, a listener left behind would act at once and show in pause's alpha.
    shortLived.Add<UiToggleSpriteSwitcher>(pause, play, toggle, 0.0F);
  }
  toggle.setChecked(true);
  EXPECT_FLOAT_EQ(pause.Alpha(), 0);
  EXPECT_FALSE(log.Contains("OnToggleValueChanged"));
}

}  // namespace
}  // namespace marvisto
