/*
 * Checks a CanvasGroup's opacity, interactivity and pointer blocking on real widgets, by reading
 * pixels, enabled states and childAt. It also pins down when the group may hide its panel or show
 * it again.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/ui/CanvasGroup.h"

namespace marvisto {
namespace {

// A red panel with a button-sized child on a white window.
class CanvasGroupTest : public testing::Test {
 protected:
  CanvasGroupTest() {
    window.resize(100, 100);
    window.setStyleSheet("background: white");
    panel.setGeometry(0, 0, 50, 50);
    panel.setStyleSheet("background: red");
    child.setGeometry(10, 10, 20, 20);
    window.show();
  }

  // The point (40, 40) lies on the panel but outside the child, which covers 10 to 29.
  QRgb PanelPixel() { return window.grab().toImage().pixel(40, 40); }

  QWidget window;
  QWidget panel{&window};
  QWidget child{&panel};
  CanvasGroup group{panel};
};

TEST_F(CanvasGroupTest, OpacityBlendsThePanelOverWhatLiesBelow) {
  EXPECT_EQ(PanelPixel(), qRgb(255, 0, 0));
  group.SetAlpha(0.5F);
  const QRgb blended = PanelPixel();
  EXPECT_EQ(qRed(blended), 255);
  // Half red over white leaves green at 255 * 0.5 = 127.5; the tolerance allows for rounding.
  EXPECT_NEAR(qGreen(blended), 128, 2);
  group.SetAlpha(1);
  EXPECT_EQ(PanelPixel(), qRgb(255, 0, 0));
}

TEST_F(CanvasGroupTest, NotInteractableDisablesEveryControlInside) {
  group.SetInteractable(false);
  EXPECT_FALSE(child.isEnabled());
  group.SetInteractable(true);
  EXPECT_TRUE(child.isEnabled());
}

TEST_F(CanvasGroupTest, NotBlockingLetsThePointerThroughToTheWindow) {
  EXPECT_EQ(window.childAt(20, 20), &child);
  group.SetBlocksRaycasts(false);
  // No child is hit, so the pointer reaches the window itself.
  EXPECT_EQ(window.childAt(20, 20), nullptr);
  EXPECT_TRUE(panel.isVisible());
}

TEST_F(CanvasGroupTest, OnlyAnInvisibleGroupThatLetsThePointerThroughIsHidden) {
  group.SetAlpha(0);
  EXPECT_TRUE(panel.isVisible());
  group.SetBlocksRaycasts(false);
  EXPECT_FALSE(panel.isVisible());
  group.SetAlpha(0.1F);
  EXPECT_TRUE(panel.isVisible());
}

TEST_F(CanvasGroupTest, APanelHiddenByItsOwnerStaysHidden) {
  panel.hide();
  group.SetAlpha(0);
  group.SetBlocksRaycasts(false);
  // Blocking again would bring back a panel the group had hidden itself, but this one was hidden
  // by its owner.
  group.SetBlocksRaycasts(true);
  EXPECT_FALSE(panel.isVisible());
}

}  // namespace
}  // namespace marvisto
