/*
 * Checks the list of draw items that StageComposition works out from the transform tree, without
 * painting anything. Screens are hung into a container under the visible area and registered;
 * Compose then yields, back to front, where each visible one goes in the widget and which part of
 * its picture it shows. Layout units have y upwards, whereas targets and sources have y downwards.
 * A separate set of cases covers the size at which a video is rendered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FakeTexture.h"
#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/media/SimulatedPlayer.h"
#include "platform/ui/DisplaySurface.h"
#include "platform/ui/StageComposition.h"

namespace marvisto {
namespace {

// Fractions of the parent, lower left corner first.
struct Anchors {
  Vector2 min;
  Vector2 max;
};

// The stage's tree: a 1600x900 visible area, the zoomable container, the screens inside it; the
// widget is the area's size, so layout units and pixels differ only in the direction of y.
class StageCompositionTest : public testing::Test {
 protected:
  // Media is opened here because a screen whose player has none is left out of the composition.
  StageCompositionTest() {
    visibleArea.SetRootRect({-800, -450, 1600, 900});
    videoPanel.SetParent(&visibleArea);
    videoPanel.FillParent();
    composition.SetRoot(&visibleArea);
    player.OpenMedia("clip.mp4");
  }

  // Hangs the screen in as the last sibling and registers it, so screens are drawn in the order of
  // these calls unless a test reorders them.
  DisplaySurface& AddScreen(Anchors anchors = {{0, 0}, {1, 1}}) {
    auto& display = *screens.emplace_back(std::make_unique<DisplaySurface>("screen"));
    display.Transform().SetParent(&videoPanel);
    display.Transform().anchorMin = anchors.min;
    display.Transform().anchorMax = anchors.max;
    display.Transform().SetOffsetMin({0, 0});
    display.Transform().SetOffsetMax({0, 0});
    display.SetPlayer(&player);
    composition.AddDisplay(&display);
    return display;
  }

  // The default widget is as large as the area, which makes the scale 1 and leaves no letterbox.
  std::vector<StageDrawItem> Compose(QSizeF widget = {1600, 900}) const { return composition.Compose(widget); }

  static std::vector<QRectF> Targets(const std::vector<StageDrawItem>& items) {
    std::vector<QRectF> targets;
    for (const StageDrawItem& item : items) targets.push_back(item.target);
    return targets;
  }

  // Players open media only inside a scene, which delivers their events.
  engine::Scene scene{"stage", std::make_shared<engine::ManualClock>()};
  // The scene owns the player and must be declared before it, as members are initialised in order
  // of declaration.
  SimulatedPlayer& player = scene.Add<SimulatedPlayer>([](const std::string&) { return 1000.0; });
  RectTransform visibleArea{"visibleArea"};
  RectTransform videoPanel{"videoPanel1"};
  std::vector<std::unique_ptr<DisplaySurface>> screens;
  StageComposition composition;
};

// Targets are listed in the order of the screens, in widget pixels from the top left.
struct LayoutCase {
  const char* name;
  std::vector<Anchors> screens;
  std::vector<QRectF> targets;
};

class StageLayoutTest : public StageCompositionTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(StageLayoutTest, EachScreenGetsItsRectangleInSiblingOrder) {
  for (const Anchors& anchors : GetParam().screens) AddScreen(anchors);
  EXPECT_EQ(Targets(Compose()), GetParam().targets);
}

// The y axis turns over between the two lists: the overlaid screen, anchored from (0.5, 0) to (1,
// 0.5), is the lower right quarter and so starts at pixel row 450. The names become part of the
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Layouts, StageLayoutTest,
    testing::Values(
        LayoutCase{"one", {{{0, 0}, {1, 1}}}, {{0, 0, 1600, 900}}},
        LayoutCase{"sideBySide", {{{0, 0}, {0.5F, 1}}, {{0.5F, 0}, {1, 1}}}, {{0, 0, 800, 900}, {800, 0, 800, 900}}},
        LayoutCase{"overlaid", {{{0, 0}, {1, 1}}, {{0.5F, 0}, {1, 0.5F}}}, {{0, 0, 1600, 900}, {800, 450, 800, 450}}},
        LayoutCase{"grid",
                   {{{0, 0.5F}, {0.5F, 1}}, {{0.5F, 0.5F}, {1, 1}}, {{0, 0}, {0.5F, 0.5F}}, {{0.5F, 0}, {1, 0.5F}}},
                   {{0, 0, 800, 450}, {800, 0, 800, 450}, {0, 450, 800, 450}, {800, 450, 800, 450}}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// Registration order stays first, second; only the sibling order changes, and that decides the
// drawing.
TEST_F(StageCompositionTest, MovingAScreenLastDrawsItOnTop) {
  DisplaySurface& first = AddScreen();
  DisplaySurface& second = AddScreen();
  first.Transform().SetAsLastSibling();
  const std::vector<StageDrawItem> items = Compose();
  ASSERT_EQ(items.size(), 2U);
  EXPECT_EQ(items[0].display, &second);
  EXPECT_EQ(items[1].display, &first);
}

// The smaller ratio wins: 1000 / 1600 = 0.625 gives a height of 562.5 and margins of 218.75. At
// 2000x900 the scale is 1 with 200 pixels on either side, so the right half starts at 200 + 800 =
// 1000.
TEST_F(StageCompositionTest, TheAreaIsFittedIntoTheWidgetCentredAndLetterboxed) {
  AddScreen({{0.5F, 0}, {1, 1}});
  EXPECT_EQ(composition.Viewport({1000, 1000}), QRectF(0, 218.75, 1000, 562.5));
  EXPECT_EQ(Targets(Compose({1000, 1000})), (std::vector<QRectF>{{500, 218.75, 500, 562.5}}));
  EXPECT_EQ(Targets(Compose({2000, 900})), (std::vector<QRectF>{{1000, 0, 800, 900}}));
}

// The container spans -800 to 2400 across and -900 to 900 in height. The area sees the left half
// and the middle half of it, hence the source. The display size stays that of the whole zoomed
// screen, not of the part left after cutting.
TEST_F(StageCompositionTest, AZoomedContainerShowsOnlyThePartInsideTheArea) {
  AddScreen();
  videoPanel.localScale = {2, 2};
  videoPanel.anchoredPosition = {800, 0};
  const std::vector<StageDrawItem> items = Compose();
  ASSERT_EQ(items.size(), 1U);
  EXPECT_EQ(items[0].target, QRectF(0, 0, 1600, 900));
  EXPECT_EQ(items[0].source, QRectF(0, 0.25, 0.5, 0.5));
  EXPECT_EQ(items[0].displaySize, QSizeF(3200, 1800));
}

// The right half, moved by 400, spans 400 to 1200 and is cut at 800. At scale 0.5 the remaining
// 400 units are 200 pixels from column 600, showing the left half of the picture. Moved by 800 it
// only touches the area's edge, which yields no item.
TEST_F(StageCompositionTest, AScreenPartlyOutsideTheAreaIsCutAtItsEdge) {
  DisplaySurface& screen = AddScreen({{0.5F, 0}, {1, 1}});
  screen.Transform().anchoredPosition = {400, 0};
  const std::vector<StageDrawItem> items = Compose({800, 450});
  ASSERT_EQ(items.size(), 1U);
  EXPECT_EQ(items[0].target, QRectF(600, 0, 200, 450));
  EXPECT_EQ(items[0].source, QRectF(0, 0, 0.5, 1));
  screen.Transform().anchoredPosition = {800, 0};
  EXPECT_TRUE(Compose().empty());
}

// The left half of the screen is visible, as in the unmirrored case, but after the flip it holds
// the picture's right half, so the source starts at 0.5.
TEST_F(StageCompositionTest, AMirroredScreenShowsTheOppositeSideOfItsPictureFlipped) {
  DisplaySurface& screen = AddScreen();
  videoPanel.localScale = {2, 2};
  videoPanel.anchoredPosition = {800, 0};
  screen.Transform().rotationY = 180;
  const std::vector<StageDrawItem> items = Compose();
  ASSERT_EQ(items.size(), 1U);
  EXPECT_TRUE(items[0].mirrored);
  EXPECT_EQ(items[0].source, QRectF(0.5, 0.25, 0.5, 0.5));
}

TEST_F(StageCompositionTest, AlphaIsCarriedAndAnInvisibleScreenIsLeftOut) {
  DisplaySurface& screen = AddScreen();
  screen.SetAlpha(0.4F);
  ASSERT_EQ(Compose().size(), 1U);
  EXPECT_FLOAT_EQ(Compose()[0].alpha, 0.4F);
  screen.SetAlpha(0);
  EXPECT_TRUE(Compose().empty());
}

// Each of the first three screens fails one condition: active, registered, in the tree.
// Deactivating the container then hides the remaining one, although its own flag is still set.
TEST_F(StageCompositionTest, OnlyActiveRegisteredScreensInTheTreeAreDrawn) {
  DisplaySurface& hidden = AddScreen();
  DisplaySurface& removed = AddScreen();
  DisplaySurface& elsewhere = AddScreen();
  DisplaySurface& shown = AddScreen();
  hidden.Transform().SetActive(false);
  composition.RemoveDisplay(&removed);
  elsewhere.Transform().SetParent(nullptr);
  const std::vector<StageDrawItem> items = Compose();
  ASSERT_EQ(items.size(), 1U);
  EXPECT_EQ(items[0].display, &shown);
  videoPanel.SetActive(false);
  EXPECT_TRUE(Compose().empty());
}

// A texture takes precedence over the screen's player. One with a feed puts the feed's player in
// the item, one with a still puts the image there and no player, and a released one counts as no
// texture.
TEST_F(StageCompositionTest, ATextureIsShownUntilReleasedThenThePlayerAgain) {
  DisplaySurface& screen = AddScreen();
  SimulatedPlayer webcam{[](const std::string&) { return 0.0; }};
  FakeTexture feed;
  feed.feed = &webcam;
  screen.SetTexture(&feed);
  EXPECT_EQ(Compose()[0].player, &webcam);

  FakeTexture still(QImage(4, 4, QImage::Format_RGB32));
  screen.SetTexture(&still);
  EXPECT_EQ(Compose()[0].player, nullptr);
  // Compares addresses: the item points at the texture's own image, so the texture must outlive
  // the items.
  EXPECT_EQ(Compose()[0].still, &still.still);

  still.Release();
  EXPECT_EQ(Compose()[0].player, &player);
  EXPECT_EQ(Compose()[0].still, nullptr);
}

// One screen has no player, the other a player that has opened no media.
TEST_F(StageCompositionTest, AScreenWithNothingToShowIsLeftOut) {
  AddScreen().SetPlayer(nullptr);
  SimulatedPlayer& empty = scene.Add<SimulatedPlayer>([](const std::string&) { return 1000.0; });
  AddScreen().SetPlayer(&empty);
  EXPECT_TRUE(Compose().empty());
}

struct RenderSizeCase {
  const char* name;
  QSizeF display;
  QSize video;
  QSize expected;
};

class StageRenderSizeTest : public testing::TestWithParam<RenderSizeCase> {};

TEST_P(StageRenderSizeTest, PicturesAreRenderedNoLargerThanTheVideo) {
  EXPECT_EQ(StageComposition::RenderSize(GetParam().display, GetParam().video), GetParam().expected);
}

// What is compared with the video is the picture fitted into the display. In the 1920x100 strip it
// is only about 178x100, so the strip keeps its size, whereas 1920x1080 shrinks by a third to
// 640x360. With the video's size unknown the longer side is held to 4096, halving 8192x100. A
// display without width gives an invalid QSize.
INSTANTIATE_TEST_SUITE_P(Sizes, StageRenderSizeTest,
                         testing::Values(RenderSizeCase{"smallerThanTheVideo", {320, 180}, {640, 360}, {320, 180}},
                                         RenderSizeCase{"largerThanTheVideo", {1920, 1080}, {640, 360}, {640, 360}},
                                         RenderSizeCase{"zoomed", {3200, 1800}, {640, 360}, {640, 360}},
                                         // A wide strip letterboxes the picture: its height is what counts.
                                         RenderSizeCase{"wideStrip", {1920, 100}, {640, 360}, {1920, 100}},
                                         RenderSizeCase{"tall", {400, 900}, {640, 360}, {400, 900}},
                                         RenderSizeCase{"videoNotKnownYet", {8192, 100}, {}, {4096, 50}},
                                         RenderSizeCase{"empty", {0, 100}, {640, 360}, {}}),
                         [](const testing::TestParamInfo<RenderSizeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace marvisto
