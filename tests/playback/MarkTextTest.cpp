/*
 * Pins the exact text for several kinds of mark and for times at the edges of the clock format.
 * The table runs through MarkInformationText, while the single tests mostly call MarkTimeText and
 * FormatClockTime directly for rounding, negative, non-finite and oversized input.
 */
#include <gtest/gtest.h>

#include <limits>

#include <stdexcept>

#include "playback/MarkText.h"

namespace marvisto {
namespace {

struct InformationCase {
  MarkType type;
  double time;
  double value;
  int repeatCount;
  const char* text;
};

class MarkInformationTextTest : public ::testing::TestWithParam<InformationCase> {};

TEST_P(MarkInformationTextTest, DescribesTheMark) {
  const InformationCase& c = GetParam();
  EXPECT_EQ(MarkInformationText(c.type, c.time, c.value, c.repeatCount), c.text);
}

// The value field depends on the kind: a factor for Speed and Zoom, but the end time in seconds
// for Jump and Loop. From one hour on the clock adds hours and drops the centiseconds, so 3725 s
// reads 01:02:05.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MarkInformationTextTest,
    ::testing::Values(InformationCase{MarkType::Speed, 75.5, 1.5, 0, "1.5x speed\nAt: 01:15.50"},
                      InformationCase{MarkType::Zoom, 3, 2, 0, "2x zoom"},
                      InformationCase{MarkType::CropZoom, 12, -1, 0, "Crop & Zoom \nAt: 00:12.00"},
                      InformationCase{MarkType::Jump, 61.05, 70, 0, "Start: 01:01.05\nEnd: 01:10.00"},
                      InformationCase{MarkType::Loop, 20, 30, 3, "Start: 00:20.00\nEnd: 00:30.00\nLooping: 3x"},
                      InformationCase{MarkType::Annotation, 3725, 0, 0, "At: 01:02:05"},
                      InformationCase{MarkType::Speed, 0.0049, 0.1234567891, 0, "0.1234568x speed\nAt: 00:00.00"}));

TEST(MarkTimeTextTest, RoundsToMillisecondsBeforeTruncatingCentiseconds) {
  // 59.9996 s rounds to 60000 ms and carries into the minute. 10.019 s is 10019 ms, whose last
  // digit is dropped, giving .01 and not .02.
  EXPECT_EQ(MarkTimeText(59.9996), "01:00.00");
  EXPECT_EQ(MarkTimeText(10.019), "00:10.01");
  EXPECT_EQ(MarkTimeText(3599.9996), "01:00:00");
}

TEST(MarkTimeTextTest, TimesBeforeTheStartShowTheStartAndUnknownTimesShowDashes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(MarkTimeText(-775.8), "00:00.00");
  EXPECT_EQ(MarkTimeText(-3), "00:00.00");
  EXPECT_EQ(MarkTimeText(nan), "--:--");
  // Negative infinity counts as unknown and is not pulled up to the start like other negative
  // times.
  EXPECT_EQ(MarkTimeText(-std::numeric_limits<double>::infinity()), "--:--");
  // 360000 s is 100 hours, one more than two hour digits can show.
  EXPECT_EQ(MarkTimeText(360000), "--:--");
  EXPECT_EQ(MarkTimeText(1e30), "--:--");
  EXPECT_EQ(FormatClockTime(true, -5), "00:00:00");
  EXPECT_EQ(FormatClockTime(false, nan), "--:--");
  EXPECT_EQ(MarkInformationText(MarkType::Jump, nan, 1e12, 0), "Start: --:--\nEnd: --:--");
}

TEST(FormatClockTimeTest, ShowsHoursWhenAskedOrPresent) {
  EXPECT_EQ(FormatClockTime(false, 65), "01:05");
  EXPECT_EQ(FormatClockTime(true, 65), "00:01:05");
  EXPECT_EQ(FormatClockTime(false, 3725.9), "01:02:05");
}

TEST(MarkInformationTextTest, UnknownKindFailsWithItsNumber) {
  try {
    MarkInformationText(static_cast<MarkType>(7), 1, 1, 0);
    // Without this line a call that throws nothing would pass the test.
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "7");
  }
}

}  // namespace
}  // namespace marvisto
