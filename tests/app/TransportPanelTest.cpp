/*
 * Checks that a click on the seek bar goes straight to the time under the pointer.
 */
#include <gtest/gtest.h>

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "app/TransportPanel.h"

namespace marvisto {
namespace {

TEST(TransportPanelTest, AClickOnTheSeekBarGoesToTheClickedTime) {
  TransportPanel panel;
  panel.resize(800, 80);
  panel.show();
  QSlider& seekBar = *panel.SeekSlider();
  seekBar.setRange(0, 60000);
  QStyleOptionSlider option;
  option.initFrom(&seekBar);
  const int handle = seekBar.style()->pixelMetric(QStyle::PM_SliderLength, &option, &seekBar);
  // The handle's centre starts half a handle in and travels the width less one handle. Three
  // quarters of that is 45000 of 60000, give or take pixel rounding.
  const int x = handle / 2 + (seekBar.width() - handle) * 3 / 4;
  QTest::mouseClick(&seekBar, Qt::LeftButton, {}, QPoint(x, seekBar.height() / 2));
  EXPECT_NEAR(seekBar.value(), 45000, 600);
}

}  // namespace
}  // namespace marvisto
