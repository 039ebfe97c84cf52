/*
 * Works out rectangles from anchors, pivot, size, offsets and scale, and checks sibling order and
 * activity, without any widget. Coordinates have y upwards, and a rectangle is written as its
 * lower left corner and size.
 */
#include <gtest/gtest.h>

#include "platform/ui/RectTransform.h"

namespace marvisto {
namespace {

// The width is the anchored 1600 less 40, the height 0 plus 60. The pivot is the bottom centre, 10
// above the area's lower edge: x = 0 - 780, y = -450 + 10.
TEST(RectTransform, AnchorsPivotAndSizePlaceTheRectangle) {
  RectTransform area("area");
  area.SetRootRect({-800, -450, 1600, 900});
  RectTransform bottomBar("bar");
  bottomBar.SetParent(&area);
  bottomBar.anchorMin = {0, 0};
  bottomBar.anchorMax = {1, 0};
  bottomBar.pivot = {0.5F, 0};
  bottomBar.sizeDelta = {-40, 60};
  bottomBar.anchoredPosition = {0, 10};
  EXPECT_EQ(bottomBar.RootRect(), (Rect{-780, -440, 1560, 60}));
}

TEST(RectTransform, OffsetsMoveOnlyTheirOwnCorner) {
  RectTransform frame;
  frame.anchorMin = {0, 0};
  frame.anchorMax = {1, 1};
  frame.sizeDelta = {0, 0};
  frame.SetOffsetMax({-200, -100});
  frame.SetOffsetMin({200, 100});
  EXPECT_EQ(frame.OffsetMin(), (Vector2{200, 100}));
  EXPECT_EQ(frame.OffsetMax(), (Vector2{-200, -100}));
  EXPECT_EQ(frame.RectIn({0, 0, 1600, 900}), (Rect{200, 100, 1200, 700}));
  frame.FillParent();
  EXPECT_EQ(frame.RectIn({0, 0, 1600, 900}), (Rect{0, 0, 1600, 900}));
}

// The doubled container is 3200x1800 around (-100, 0), so its left edge is -100 - 1600 = -1700.
TEST(RectTransform, ScaleOfAnAncestorAppliesAboutItsPivot) {
  RectTransform area;
  area.SetRootRect({-800, -450, 1600, 900});
  RectTransform zoomed;
  zoomed.SetParent(&area);
  zoomed.sizeDelta = {1600, 900};
  zoomed.localScale = {2, 2};
  zoomed.anchoredPosition = {-100, 0};
  RectTransform screen;
  screen.SetParent(&zoomed);
  screen.FillParent();
  EXPECT_EQ(screen.RootRect(), (Rect{-1700, -900, 3200, 1800}));
}

// Deactivating the parent leaves the child's own flag set.
TEST(RectTransform, SiblingOrderAndActivity) {
  RectTransform parent, a, b, c;
  a.SetParent(&parent);
  b.SetParent(&parent);
  c.SetParent(&parent);
  a.SetAsLastSibling();
  EXPECT_EQ(parent.Children(), (std::vector<RectTransform*>{&b, &c, &a}));
  EXPECT_EQ(a.SiblingIndex(), 2);
  parent.SetActive(false);
  EXPECT_TRUE(a.ActiveSelf());
  EXPECT_FALSE(a.ActiveInHierarchy());
  a.rotationY = 180;
  EXPECT_TRUE(a.Mirrored());
}

}  // namespace
}  // namespace marvisto
