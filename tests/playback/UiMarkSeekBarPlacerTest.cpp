/*
 * Checks where mark icons land on a horizontal slider. Tests place icons at a fraction of the bar
 * through the placer, then compare the rectangles, positions, tooltips and ids it gives back with
 * the slider's own knob or with the other icons. Slider and placer are members of one fixture and
 * live for a single test, so an id means something within that test alone.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "playback/UiMarkSeekBarPlacer.h"

namespace marvisto {
namespace {

// A subclass is needed because initStyleOption is protected in QSlider.
class KnobSlider : public QSlider {
 public:
  KnobSlider() : QSlider(Qt::Horizontal) {}

  // Where the knob stands for a value: the point an icon for that time must share.
  int KnobCentreAt(int value) {
    // Really moves the slider, and the value stays changed after the call. Qt clamps it to the
    // range set by the fixture.
    setValue(value);
    QStyleOptionSlider option;
    initStyleOption(&option);
    // The style works out the handle's rectangle in the slider's own coordinates, so handle width
    // and margins are accounted for.
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this).center().x();
  }
};

class UiMarkSeekBarPlacerTest : public ::testing::Test {
 protected:
  UiMarkSeekBarPlacerTest() {
    // The range is in milliseconds: 120000 is 120 seconds, so a fraction of 0.25 means 30 seconds.
    slider.setRange(0, 120000);
    slider.resize(600, 60);
  }

  QRect Rect(MarkIconId id) const { return placer.IconRect(id).value(); }

  // Declared before the placer, which is built from it: members are initialised in this order and
  // destroyed in the reverse one.
  KnobSlider slider;
  UiMarkSeekBarPlacer placer{slider};
};

TEST_F(UiMarkSeekBarPlacerTest, CentredIconsStandWhereTheKnobShowsTheirTime) {
  for (const double seconds : {0.0, 30.0, 120.0}) {
    const MarkIconId id = placer.PlaceIcon(MarkType::Speed, seconds / 120, MarkIconPosition::Single);
    EXPECT_NEAR(Rect(id).center().x(), slider.KnobCentreAt(static_cast<int>(seconds * 1000)), 1) << seconds;
  }
}

TEST_F(UiMarkSeekBarPlacerTest, StartIconsStartAndEndIconsEndAtTheirTime) {
  const MarkIconId single = placer.PlaceIcon(MarkType::Jump, 0.25, MarkIconPosition::Single);
  const MarkIconId start = placer.PlaceIcon(MarkType::Jump, 0.25, MarkIconPosition::Start);
  const MarkIconId end = placer.PlaceIcon(MarkType::Jump, 0.25, MarkIconPosition::End);
  // QRect::center() rounds down for even widths: 20 pixels from 100 give 109, while left plus half
  // the width gives 110.
  const double time = Rect(single).left() + UiMarkSeekBarPlacer::iconSize / 2.0;
  EXPECT_NEAR(Rect(start).left(), time, 1);
  EXPECT_NEAR(Rect(end).left() + UiMarkSeekBarPlacer::iconSize, time, 1);
  EXPECT_EQ(placer.FindIcon(end)->position, MarkIconPosition::End);
  EXPECT_EQ(placer.FindIcon(end)->markType, MarkType::Jump);
}

TEST_F(UiMarkSeekBarPlacerTest, FractionsAreNotClampedButNonFiniteOnesCountAsZero) {
  const MarkIconId zero = placer.PlaceIcon(MarkType::Zoom, 0, MarkIconPosition::Single);
  const MarkIconId beyond = placer.PlaceIcon(MarkType::Zoom, 1.5, MarkIconPosition::Single);
  const MarkIconId notANumber =
      placer.PlaceIcon(MarkType::Zoom, std::numeric_limits<double>::quiet_NaN(), MarkIconPosition::Single);
  const MarkIconId infinite =
      placer.PlaceIcon(MarkType::Zoom, std::numeric_limits<double>::infinity(), MarkIconPosition::Single);
  // Half a bar beyond the end is far more than 100 pixels on a slider 600 wide, so the margin
  // leaves room for the style's handle size.
  EXPECT_GT(Rect(beyond).center().x(), slider.KnobCentreAt(120000) + 100);
  EXPECT_EQ(Rect(notANumber), Rect(zero));
  EXPECT_EQ(Rect(infinite), Rect(zero));
}

TEST_F(UiMarkSeekBarPlacerTest, MissingTableEntryFailsWithTheKindsName) {
  try {
    placer.PlaceIcon(MarkType::Speed, 0.5, MarkIconPosition::Start);
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Speed");
  }
  // A refused icon must leave no trace in the list.
  EXPECT_TRUE(placer.MarkIcons().empty());
}

TEST_F(UiMarkSeekBarPlacerTest, IconTooltipGivesTheMarksText) {
  slider.show();
  const MarkIconId id = placer.PlaceIcon(MarkType::Speed, 0.5, MarkIconPosition::Single, "1.5x speed\nAt: 01:00.00");
  const QPoint at = Rect(id).center();
  // The event carries the point twice, in slider and in screen coordinates; sendEvent delivers it
  // before returning, so the text can be read at once.
  QHelpEvent request(QEvent::ToolTip, at, slider.mapToGlobal(at));
  QApplication::sendEvent(&slider, &request);
  EXPECT_EQ(QToolTip::text(), "1.5x speed\nAt: 01:00.00");
  // The tooltip is shared by the whole application and would otherwise outlast this test.
  QToolTip::hideText();
}

TEST_F(UiMarkSeekBarPlacerTest, PointerPassesThroughToTheBar) {
  slider.show();
  placer.PlaceIcon(MarkType::Speed, 0.5, MarkIconPosition::Single);
  const QPoint centre = slider.rect().center();
  EXPECT_EQ(slider.childAt(centre), nullptr);
}

TEST_F(UiMarkSeekBarPlacerTest, RemovingOneIconKeepsTheOthers) {
  const MarkIconId first = placer.PlaceIcon(MarkType::Loop, 0.1, MarkIconPosition::Start);
  const MarkIconId second = placer.PlaceIcon(MarkType::Loop, 0.2, MarkIconPosition::End);
  const MarkIconId third = placer.PlaceIcon(MarkType::Speed, 0.3, MarkIconPosition::Single);
  // Taken before the removal, since afterwards the icon has no rectangle.
  const QPoint whereSecondWas = Rect(second).center();
  placer.RemoveIcon(second);
  // Removing an id twice, or one that was not given out, has to be harmless to the remaining
  // icons.
  placer.RemoveIcon(second);
  placer.RemoveIcon(999);
  ASSERT_EQ(placer.MarkIcons().size(), 2U);
  EXPECT_FALSE(placer.FindIcon(second));
  EXPECT_EQ(placer.FindIcon(first)->fraction, 0.1);
  EXPECT_EQ(placer.IconAt(Rect(third).center()), third);
  EXPECT_EQ(placer.IconAt(whereSecondWas), std::nullopt);
  EXPECT_FALSE(placer.IconRect(second));
}

TEST_F(UiMarkSeekBarPlacerTest, ClearingForgetsEveryIconAndIdsAreNotReused) {
  const MarkIconId first = placer.PlaceIcon(MarkType::Jump, 0.1, MarkIconPosition::Start);
  placer.PlaceIcon(MarkType::Jump, 0.2, MarkIconPosition::End);
  placer.ClearIcons();
  EXPECT_TRUE(placer.MarkIcons().empty());
  // Same type, fraction and position as the first icon, so the id alone tells them apart.
  const MarkIconId later = placer.PlaceIcon(MarkType::Jump, 0.1, MarkIconPosition::Start);
  EXPECT_NE(later, first);
  EXPECT_FALSE(placer.FindIcon(first));
}

}  // namespace
}  // namespace marvisto
