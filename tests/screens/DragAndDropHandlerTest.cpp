/*
 * Checks dragging screens to new places in the layout and dropping media entries onto screens. The
 * fixture lays real surfaces out in a container and gives the handler callbacks for the canvas,
 * the screen count, the video assignment and the side panels. A screen drag runs through begin,
 * pick up, drag, drop and end; pick up and drop act on the screen under the pointer, while begin
 * and end fold and restore the panels. Entries are picked up by path instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/ui/DisplaySurface.h"
#include "platform/ui/RectTransform.h"
#include "screens/DragAndDropHandler.h"
#include "screens/ScreenLayout.h"
#include "screens/ToggleHandler.h"

namespace marvisto {
namespace {

// Four screens in a grid over 1600 x 900 units, drawn 800 x 450 pixels: a pixel is two units.
class DragAndDropHandlerTest : public testing::Test {
 protected:
  DragAndDropHandlerTest() {
    visibleArea.SetRootRect({-800, -450, 1600, 900});
    container.SetParent(&visibleArea);
    container.FillParent();
    for (int i = 0; i < 4; ++i) {
      screens.push_back(std::make_unique<DisplaySurface>("screen" + std::to_string(i + 1)));
      screens.back()->Transform().SetParent(&container);
      displays.push_back(screens.back().get());
    }
    handlerMade = &scene.Add<DragAndDropHandler>(container, displays);
    DragAndDropHandler& handler = *handlerMade;
    // Pixels grow downwards and units upwards, so the lower left pixel is (0, 450). Pixel (400,
    // 225) becomes (400 / 0.5, (450 - 225) / 0.5), which is (800, 450) units from the lower left
    // corner.
    handler.canvas = [] { return DragAndDropHandler::Canvas{.lowerLeftPixel = {0, 450}, .scale = 0.5F}; };
    handler.screenCount = [this] { return count; };
    handler.setVideoOnDisplay = [this](const std::string& path, const DisplaySurface* screen) {
      videosPut.emplace_back(path, screen);
    };
    handler.rightPanelToggle = {&rightPanel, [this] { rightPanel.Toggle(); }};
    handler.leftPanelToggle = {&leftPanel, [this] { leftPanel.Toggle(); }};
    Lay(ScreenLayout::Grid);
  }

  void Lay(ScreenLayout layout) {
    // The layout and the count must change together, because the handler learns the number of
    // screens in use from the count and not from the surfaces.
    ApplyScreenLayout(layout, displays);
    count = ScreenCountOf(layout);
  }

  std::vector<Rect> Places() const {
    std::vector<Rect> places;
    for (const auto& screen : screens) places.push_back(screen->Transform().RootRect());
    return places;
  }

  void DragScreen(Vector2 from, Vector2 to) {
    handler().OnBeginDrag();
    handler().PickUpScreen(from);
    // A step halfway makes the drag pass through a point that is neither start nor target, so the
    // result must depend on the drop point alone.
    handler().DragScreen({(from.x + to.x) / 2, (from.y + to.y) / 2});
    handler().DragScreen(to);
    handler().DropScreen(to);
    handler().OnEndDrag();
  }

  // Centres of the grid's quarters, in pixels.
  static constexpr Vector2 topLeft{200, 112};
  static constexpr Vector2 bottomLeft{200, 337};
  static constexpr Vector2 bottomRight{600, 337};

  RectTransform visibleArea{"visibleArea"};
  RectTransform container{"videoPanel1"};
  std::vector<std::unique_ptr<DisplaySurface>> screens;
  std::vector<DisplaySurface*> displays;
  int count = 4;
  std::vector<std::pair<std::string, const DisplaySurface*>> videosPut;
  ToggleHandler rightPanel{RuntimePlatform::LinuxPlayer};
  ToggleHandler leftPanel{RuntimePlatform::LinuxPlayer};
  engine::Scene scene{"editor", std::make_shared<engine::ManualClock>()};
  // Made once the screens exist.
  DragAndDropHandler* handlerMade = nullptr;
  DragAndDropHandler& handler() { return *handlerMade; }
};

TEST_F(DragAndDropHandlerTest, AScreenDroppedOnAnotherSwapsPlacesWithIt) {
  const std::vector<Rect> before = Places();
  DragScreen(topLeft, bottomLeft);
  const std::vector<Rect> after = Places();
  // The grid is filled row by row, so screens 0 and 2 are the upper and lower one of the left
  // column. The two on the right must stay where they were.
  EXPECT_EQ(after[0], before[2]);
  EXPECT_EQ(after[2], before[0]);
  EXPECT_EQ(after[1], before[1]);
  EXPECT_EQ(after[3], before[3]);
  // The screen is made see-through while it is dragged, and the drop must restore it fully.
  EXPECT_EQ(screens[0]->Alpha(), 1);
  EXPECT_FALSE(handler().PickedUp());
}

TEST_F(DragAndDropHandlerTest, TheDraggedScreenFollowsThePointerInLayoutUnits) {
  handler().PickUpScreen(topLeft);
  EXPECT_EQ(screens[0]->Alpha(), DragAndDropHandler::draggedAlpha);
  handler().DragScreen({400, 225});
  // The pixel in the middle of the picture is the middle of the 1600 x 900 units.
  EXPECT_EQ(screens[0]->Transform().anchoredPosition, (Vector2{800, 450}));
  // Half of 1600 x 900 either way: the dragged screen keeps its grid size and only its position
  // follows.
  EXPECT_EQ(screens[0]->Transform().RootRect().Size(), (Vector2{800, 450}));
}

TEST_F(DragAndDropHandlerTest, ADropOnItsOwnPlaceOrOnNoScreenLeavesTheLayout) {
  const std::vector<Rect> before = Places();
  // A quarter of the grid is 400 x 225 px, so (210, 120) still lies in the one where the drag
  // began.
  DragScreen(topLeft, {210, 120});
  EXPECT_EQ(Places(), before);
  // The picture is 800 px wide, so x = 900 lies beside it and over no screen.
  DragScreen(bottomRight, {900, 100});
  EXPECT_EQ(Places(), before);
  EXPECT_EQ(screens[3]->Alpha(), 1);
}

TEST_F(DragAndDropHandlerTest, WithOneScreenOrTwoOverlaidNothingMovesOrFolds) {
  for (const ScreenLayout layout : {ScreenLayout::One, ScreenLayout::Overlaid}) {
    Lay(layout);
    // The layout is captured by value, so the callback keeps answering for the layout of this
    // round.
    handler().screensOverlaid = [layout] { return layout == ScreenLayout::Overlaid; };
    const std::vector<Rect> before = Places();
    handler().OnBeginDrag();
    handler().PickUpScreen(topLeft);
    EXPECT_FALSE(handler().PickedUp());
    handler().OnEndDrag();
    EXPECT_EQ(Places(), before);
    // Being on means folded for these toggles, so the panel was left out although a drag began.
    EXPECT_FALSE(rightPanel.isOn);
  }
}

TEST_F(DragAndDropHandlerTest, SidePanelsFoldForTheDragAndOnlyThoseOutComeBack) {
  // The left panel is folded before the drag. The handler has to remember that it did not fold
  // this one itself, or it would bring it back at the end.
  leftPanel.isOn = true;
  handler().OnBeginDrag();
  EXPECT_TRUE(rightPanel.isOn);
  handler().OnEndDrag();
  EXPECT_FALSE(rightPanel.isOn);
  EXPECT_TRUE(leftPanel.isOn) << "folded by the user, it stays folded";
}

TEST_F(DragAndDropHandlerTest, AnEntryDroppedOnAScreenGoesToThatScreenOnly) {
  handler().PickUpEntry("talk.mp4");
  handler().DropEntry(bottomRight);
  ASSERT_EQ(videosPut.size(), 1U);
  // The lower right quarter is the fourth screen, index 3.
  EXPECT_EQ(videosPut[0], (std::pair<std::string, const DisplaySurface*>{"talk.mp4", screens[3].get()}));
  handler().PickUpEntry("talk.mp4");
  // A drop beside the picture assigns no video, yet it must still end the pick up, as the last
  // check shows.
  handler().DropEntry({900, 100});
  EXPECT_EQ(videosPut.size(), 1U);
  EXPECT_FALSE(handler().PickedUp());
}

}  // namespace
}  // namespace marvisto
