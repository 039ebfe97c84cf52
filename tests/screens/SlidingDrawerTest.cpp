/*
 * Slides a drawer between its open and closed x by advancing a manual clock and ticking the scene,
 * so no test waits in real time. Each test toggles, runs a number of frames, then reads the
 * position, the state and the counts kept by the two listeners.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "screens/SlidingDrawer.h"

namespace marvisto {
namespace {

class SlidingDrawerTest : public testing::Test {
 protected:
  void Frame(double seconds = 0.05) {
    clock->Advance(seconds);
    scene.Tick();
  }

  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  engine::Scene scene{"editor", clock};
  RectTransform drawer{"drawer"};
  // Initialised after the scene and the drawer it needs, as members follow declaration order; x is
  // 100 when open and 500 when closed.
  SlidingDrawer& slider = scene.Add<SlidingDrawer>(drawer, 100, 500);
  int opened = 0;
  int closed = 0;

  void SetUp() override {
    drawer.anchoredPosition = {500, 40};
    slider.onOpened.AddListener([this] { ++opened; });
    slider.onClosed.AddListener([this] { ++closed; });
    Frame();
  }
};

TEST_F(SlidingDrawerTest, SlidesLinearlyToTheOtherSideAndSaysSoAtTheEnd) {
  slider.ToggleSlide();
  EXPECT_TRUE(slider.IsSliding());
  // Three frames are 0.15 s, short of the slide's end; the four further down make it 0.35 s, by
  // which time it has arrived.
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_LT(drawer.anchoredPosition.x, 500);
  EXPECT_GT(drawer.anchoredPosition.x, 100);
  EXPECT_FLOAT_EQ(drawer.anchoredPosition.y, 40);
  EXPECT_EQ(opened, 0);
  for (int frame = 0; frame < 4; ++frame) Frame();
  EXPECT_FLOAT_EQ(drawer.anchoredPosition.x, 100);
  EXPECT_TRUE(slider.IsOpen());
  EXPECT_FALSE(slider.IsSliding());
  EXPECT_EQ(opened, 1);

  slider.ToggleSlide();
  for (int frame = 0; frame < 8; ++frame) Frame();
  EXPECT_FLOAT_EQ(drawer.anchoredPosition.x, 500);
  EXPECT_FALSE(slider.IsOpen());
  EXPECT_EQ(closed, 1);
}

TEST_F(SlidingDrawerTest, AToggleDuringASlideIsIgnored) {
  slider.ToggleSlide();
  Frame();
  // Had this call reversed the slide, the drawer would end back at 500 with onClosed raised.
  slider.ToggleSlide();
  for (int frame = 0; frame < 8; ++frame) Frame();
  EXPECT_TRUE(slider.IsOpen());
  EXPECT_FLOAT_EQ(drawer.anchoredPosition.x, 100);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(closed, 0);
}

}  // namespace
}  // namespace marvisto
