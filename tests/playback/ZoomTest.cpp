/*
 * Checks the two ways of zooming and how they meet: a plain zoom scales the screens themselves,
 * while a crop zoom scales and moves the container around them. Crop offsets are given as top,
 * right, bottom, left in layout units of a 1600 x 900 area. Crops that leave no area, or that lack
 * a value, must change nothing and log one warning.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ScreenRig.h"

namespace marvisto {
namespace {

class ZoomTest : public ::testing::Test {
 protected:
  ZoomTest() { rig.Load("a.mp4"); }

  void ExpectContainer(float scale, Vector2 position) {
    EXPECT_NEAR(rig.videoPanel1.localScale.x, scale, 1e-4);
    EXPECT_NEAR(rig.videoPanel1.localScale.y, scale, 1e-4);
    EXPECT_NEAR(rig.videoPanel1.anchoredPosition.x, position.x, 1e-2);
    EXPECT_NEAR(rig.videoPanel1.anchoredPosition.y, position.y, 1e-2);
  }

  ScreenRig rig{2};
};

TEST_F(ZoomTest, ZoomScalesEveryScreenAndOneUndoesACropZoom) {
  // A crop zoom is set first, so that the return to zoom 1 has a scaled container to put back.
  rig.controller->SetCropAndZoom(std::vector<float>{-100, -200, 100, 200});
  rig.controller->SetZoom(2);
  EXPECT_EQ(rig.ScreenObject(0).localScale, (Vector2{2, 2}));
  EXPECT_EQ(rig.ScreenObject(1).localScale, (Vector2{2, 2}));
  rig.controller->SetZoom(1);
  ExpectContainer(1, {0, 0});
  EXPECT_EQ(rig.videoPanel1.RootRect(), rig.visibleArea.RootRect());
  EXPECT_EQ(rig.ScreenObject(0).localScale, (Vector2{1, 1}));
}

struct CropCase {
  std::vector<float> offsets;
  float scale;
  Vector2 position;
};

class CropZoomTest : public ZoomTest, public ::testing::WithParamInterface<CropCase> {};

TEST_P(CropZoomTest, FitsTheCropByItsTighterSideAndCentresIt) {
  rig.controller->SetCropAndZoom(GetParam().offsets);
  ExpectContainer(GetParam().scale, GetParam().position);
  EXPECT_EQ(rig.ScreenObject(0).localScale, (Vector2{1, 1}));
}

// The smaller ratio wins. Offsets -100, -200, 100, 200 leave 1200 x 700; 1600 / 1200 is 1.33 and
// 900 / 700 is 1.29, so 1.29 is used. The last case leaves 1200 x 450 centred on (-200, -225);
// scaled by 4/3, the container moves by (800/3, 300) to bring that centre to the origin.
INSTANTIATE_TEST_SUITE_P(Crops, CropZoomTest,
                         ::testing::Values(CropCase{{0, 0, 0, 0}, 1, {0, 0}},
                                           CropCase{{-100, -200, 100, 200}, 900.0F / 700, {0, 0}},
                                           CropCase{{0, 0, 0, 800}, 1, {-400, 0}},
                                           CropCase{{-450, -400, 0, 0}, 1600.0F / 1200, {800.0F / 3, 300}}));

TEST_P(CropZoomTest, CropCentreLandsInTheMiddleOfTheArea) {
  const std::vector<float>& o = GetParam().offsets;
  rig.controller->SetCropAndZoom(o);
  const Rect crop{-800 + o[3], -450 + o[2], 1600 - (o[3] - o[1]), 900 - (o[2] - o[0])};
  const Vector2 centre = rig.videoPanel1.LocalToRoot().Map(crop.Center());
  EXPECT_NEAR(centre.x, 0, 1e-2);
  EXPECT_NEAR(centre.y, 0, 1e-2);
}

class EmptyCropTest : public ZoomTest, public ::testing::WithParamInterface<std::vector<float>> {};

TEST_P(EmptyCropTest, LeavesTheZoomAsItIsAndWarns) {
  rig.controller->SetCropAndZoom(std::vector<float>{-100, -200, 100, 200});
  rig.log.clear();
  rig.controller->SetCropAndZoom(GetParam());
  ExpectContainer(900.0F / 700, {0, 0});
  EXPECT_EQ(rig.log.size(), 1U);
}

// In turn these leave a width of 0, a height of 0 and a width of 1600 - 2100 = -500; the last has
// three values instead of four.
INSTANTIATE_TEST_SUITE_P(Offsets, EmptyCropTest,
                         ::testing::Values(std::vector<float>{0, 0, 0, 1600}, std::vector<float>{0, 0, 900, 0},
                                           std::vector<float>{0, -100, 0, 2000}, std::vector<float>{0, 0, 0}));

}  // namespace
}  // namespace marvisto
