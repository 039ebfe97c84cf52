/*
 * Applies each layout to four screens inside a 1600 x 900 area and checks which are active, where
 * they lie and how opaque the first two are. Overlaid is always applied first, so every case also
 * has to undo its half-transparent second screen.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/DisplaySurface.h"
#include "screens/ScreenLayout.h"

namespace marvisto {
namespace {

struct LayoutCase {
  ScreenLayout layout;
  // The list length is also the number of active screens: with two rectangles, screens 0 and 1 are
  // used and 2 and 3 must be inactive.
  std::vector<Rect> shownRects;  // the screens in use, in the 1600 x 900 area
  float secondAlpha;
};

class ScreenLayoutCases : public testing::TestWithParam<LayoutCase> {};

TEST_P(ScreenLayoutCases, PlacesTheScreensItUsesAndHidesTheRest) {
  const LayoutCase& c = GetParam();
  RectTransform area;
  // The origin is the centre of the area, so x runs from -800 to 800 and y from -450 to 450. The
  // third of three screens is 800 wide and starts at -400, which centres it.
  area.SetRootRect({-800, -450, 1600, 900});
  std::array<DisplaySurface, 4> screens{DisplaySurface("1"), DisplaySurface("2"), DisplaySurface("3"),
                                        DisplaySurface("4")};
  std::vector<DisplaySurface*> pointers;
  for (DisplaySurface& screen : screens) {
    screen.Transform().SetParent(&area);
    pointers.push_back(&screen);
  }
  // A previous layout must not leak into the next one.
  ApplyScreenLayout(ScreenLayout::Overlaid, pointers);
  ApplyScreenLayout(c.layout, pointers);

  for (std::size_t i = 0; i < screens.size(); ++i) {
    SCOPED_TRACE(i);
    const bool used = i < c.shownRects.size();
    EXPECT_EQ(screens[i].IsActive(), used);
    if (used) EXPECT_EQ(screens[i].Transform().RootRect(), c.shownRects[i]);
  }
  // Checked even when the second screen is unused: One must still bring it back to 1.
  EXPECT_EQ(screens[1].Alpha(), c.secondAlpha);
  EXPECT_EQ(screens[0].Alpha(), 1.0F);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ScreenLayoutCases,
    testing::Values(LayoutCase{ScreenLayout::One, {{-800, -450, 1600, 900}}, 1.0F},
                    LayoutCase{ScreenLayout::SideBySide, {{-800, -450, 800, 900}, {0, -450, 800, 900}}, 1.0F},
                    LayoutCase{ScreenLayout::Overlaid, {{-800, -450, 1600, 900}, {-800, -450, 1600, 900}}, 0.5F},
                    LayoutCase{ScreenLayout::Three,
                               {{-800, 0, 800, 450}, {0, 0, 800, 450}, {-400, -450, 800, 450}},
                               1.0F},
                    LayoutCase{ScreenLayout::Grid,
                               {{-800, 0, 800, 450}, {0, 0, 800, 450}, {-800, -450, 800, 450}, {0, -450, 800, 450}},
                               1.0F}),
    [](const auto& info) {
      // Test names may not contain spaces, so they are taken out of the layout's name.
      std::string name(ScreenLayoutName(info.param.layout));
      std::erase(name, ' ');
      return name;
    });

}  // namespace
}  // namespace marvisto
