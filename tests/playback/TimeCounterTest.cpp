/*
 * Checks how times are written, first by the formatter alone and then in the counter label of a
 * controller wired by ScreenRig. The label cases cover a seek, a controller without a file, and a
 * duration that arrives after the file was set.
 */
#include <gtest/gtest.h>

#include <limits>

#include <string>

#include "ScreenRig.h"
#include "playback/FormatTime.h"

namespace marvisto {
namespace {

struct TimeCase {
  double ms;
  std::string text;
};

class FormatTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(FormatTimeTest, WritesMinutesSecondsAndCentiseconds) { EXPECT_EQ(FormatTime(GetParam().ms), GetParam().text); }

// Centiseconds are cut, not rounded, so 83456 ms ends in .45; yet 59999.6 counts as the whole
// millisecond 60000 and gives a full minute. Finite negative times show zero. From 100 hours
// (360000000 ms) on, and for NaN or either infinity, dashes appear.
INSTANTIATE_TEST_SUITE_P(Times, FormatTimeTest,
                         ::testing::Values(TimeCase{0, "00:00.00"}, TimeCase{83456, "01:23.45"},
                                           TimeCase{3723456, "1:02:03.45"}, TimeCase{59999.6, "01:00.00"},
                                           TimeCase{36000000, "10:00:00.00"}, TimeCase{-775800, "00:00.00"},
                                           TimeCase{-3000, "00:00.00"}, TimeCase{359999994, "99:59:59.99"},
                                           TimeCase{360000000, "--:--"}, TimeCase{1e300, "--:--"},
                                           TimeCase{std::numeric_limits<double>::quiet_NaN(), "--:--"},
                                           TimeCase{std::numeric_limits<double>::infinity(), "--:--"},
                                           TimeCase{-std::numeric_limits<double>::infinity(), "--:--"}));

TEST(TimeCounterTest, ShowsTheReferenceTimeAgainstTheDuration) {
  ScreenRig rig;
  rig.Load("long.mp4");
  rig.controller->SeekAll(83456);
  EXPECT_EQ(rig.counter->text(), "01:23.45 / 1:02:03.45");
}

TEST(TimeCounterTest, WithoutAFileShowsZeroesAndLocksTheMarkButtons) {
  ScreenRig rig;
  rig.controller->RefreshSeekBar();
  EXPECT_EQ(rig.counter->text(), "00:00.00 / 00:00.00");
  EXPECT_FALSE(rig.markButtons[0]->isEnabled());
  EXPECT_FALSE(rig.seekSlider->isEnabled());
}

TEST(TimeCounterTest, DurationLearnedLaterReachesTheCounter) {
  ScreenRig rig;
  rig.controller->SetVideo("a.mp4");
  // This frame brings the file to its screen, which unlocks the mark buttons while the duration
  // still reads zero; the next frame brings the 120000 ms, shown as 02:00.00.
  rig.FramesUntilShown();
  EXPECT_EQ(rig.counter->text(), "00:00.00 / 00:00.00");
  EXPECT_TRUE(rig.markButtons[0]->isEnabled());
  rig.Frames(1);
  EXPECT_EQ(rig.counter->text(), "00:00.00 / 02:00.00");
}

}  // namespace
}  // namespace marvisto
