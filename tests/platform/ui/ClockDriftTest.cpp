#include <gtest/gtest.h>

#include "platform/media/MpvPlayer.h"
#include "platform/ui/ClockDrift.h"

namespace marvisto {
namespace {

constexpr std::int64_t pictureUs = 16667;

class ClockDriftTest : public testing::Test {
 protected:
  // One picture with a reading of the follower's lag in milliseconds, or none.
  void Picture(std::optional<double> lagMs) {
    now += pictureUs;
    drift.BeginPicture(now);
    drift.Tend(follower);
    if (lagMs) drift.Observe(follower, *lagMs * 1000);
  }
  void Pictures(int count, std::optional<double> lagMs) {
    for (int i = 0; i < count; ++i) Picture(lagMs);
  }
  // Pictures until the follower is back at its rate; their count.
  int PicturesUntilCorrected() {
    int count = 0;
    while (follower.ClockCorrection() != 1 && count < 1000) {
      Picture(std::nullopt);
      ++count;
    }
    return count;
  }

  MpvPlayer follower{{.audio = false, .video = false, .renderApi = false}};
  ClockDrift drift;
  std::int64_t now = 0;
};

TEST_F(ClockDriftTest, ALaggingFollowerPlaysFasterForJustAsLongAsMakesUpTheLag) {
  Pictures(6, 20);
  EXPECT_EQ(follower.ClockCorrection(), 1) << "too few readings to act on";
  Picture(20);
  EXPECT_DOUBLE_EQ(follower.ClockCorrection(), 1.1);
  // 20 ms at a tenth faster take 200 ms: 12 pictures.
  EXPECT_EQ(PicturesUntilCorrected(), 12);
}

TEST_F(ClockDriftTest, AFollowerAheadPlaysSlowerAndSmallLagsGentlier) {
  Pictures(7, -5);
  EXPECT_DOUBLE_EQ(follower.ClockCorrection(), 0.96);
  // 5 ms at 4 % take 125 ms: 8 pictures.
  EXPECT_EQ(PicturesUntilCorrected(), 8);
}

TEST_F(ClockDriftTest, OddReadingsAreOutvotedAndTinyLagsLeftAlone) {
  for (const double lag : {1.0, 1.0, 1.0, 33.0, 1.0, 1.0, 1.0, -33.0, 1.0}) Picture(lag);
  EXPECT_EQ(follower.ClockCorrection(), 1);
}

TEST_F(ClockDriftTest, ReadingsDuringAPulseAndWhileItSettlesAreNotTaken) {
  Pictures(7, 20);
  ASSERT_GT(follower.ClockCorrection(), 1);
  EXPECT_EQ(PicturesUntilCorrected(), 12);
  // The clock moves back for a moment after the pulse; such readings must not start another.
  Pictures(8, 20);
  EXPECT_EQ(follower.ClockCorrection(), 1);
  Pictures(7, 20);
  EXPECT_GT(follower.ClockCorrection(), 1);
}

TEST_F(ClockDriftTest, ReadingsStartAfreshAfterAGapAndANewRateEndsAPulse) {
  Pictures(6, 30);
  Pictures(5, std::nullopt);
  Picture(30);
  EXPECT_EQ(follower.ClockCorrection(), 1) << "readings from before a seek or pause are stale";
  Pictures(6, 30);
  ASSERT_GT(follower.ClockCorrection(), 1);
  follower.SetPlaybackRate(2);
  EXPECT_EQ(follower.ClockCorrection(), 1);
  Pictures(3, std::nullopt);
  EXPECT_EQ(follower.ClockCorrection(), 1);
}

}  // namespace
}  // namespace marvisto
