/*
 * Drives Time with a ManualClock, so the tests decide exactly how much time passes. BeginFrame
 * takes the clock's reading, and the frame values hold still until the next BeginFrame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Time.h"

namespace marvisto::engine {
namespace {

TEST(TimeTest, FrameValuesAreFixedAtTheFrameStartAndCountFromTheScene) {
  auto clock = std::make_shared<ManualClock>();
  clock->Set(10.0);
  Time time(clock);
  EXPECT_EQ(time.FrameCount(), 0);
  EXPECT_FLOAT_EQ(time.FrameTime(), 0.0F);

  // The clock starts at 10.0, so after this step it reads 10.5 and the frame time is 0.5. The
  // delta stays 0 because no earlier frame exists to measure from.
  clock->Advance(0.5);
  time.BeginFrame();
  EXPECT_EQ(time.FrameCount(), 1);
  EXPECT_FLOAT_EQ(time.FrameTime(), 0.5F);
  EXPECT_FLOAT_EQ(time.DeltaTime(), 0.0F);

  clock->Advance(0.25);
  EXPECT_FLOAT_EQ(time.FrameTime(), 0.5F);
  EXPECT_DOUBLE_EQ(time.RealtimeSinceStartup(), 10.75);

  time.BeginFrame();
  EXPECT_EQ(time.FrameCount(), 2);
  EXPECT_FLOAT_EQ(time.FrameTime(), 0.75F);
  EXPECT_FLOAT_EQ(time.DeltaTime(), 0.25F);
}

TEST(TimeTest, TheFrameCountOutlastsAnyRun) {
  const Time time(std::make_shared<ManualClock>());
  // 32 bits last 414 days at 60 frames per second, less on faster displays.
  EXPECT_GE(std::numeric_limits<decltype(time.FrameCount())>::max(), std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace marvisto::engine
