#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/ui/CanvasScaler.h"
#include "screens/PlatformCanvasScaler.h"

namespace marvisto {
namespace {

class PlatformCanvasScalerTest : public testing::Test {
 protected:
  QWidget canvasWidget;
  CanvasScaler canvas{canvasWidget};
  engine::Scene scene{"editor", std::make_shared<engine::ManualClock>()};
};

TEST_F(PlatformCanvasScalerTest, AtStartTheCanvasScalesWithItsSizeKeepingTheReferenceInView) {
  canvasWidget.resize(1600, 900);
  scene.Add<PlatformCanvasScaler>(canvas);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1) << "a constant pixel size until start";
  scene.Tick();
  EXPECT_EQ(canvas.uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(canvas.referenceResolution, (Vector2{800, 450}));
  EXPECT_EQ(canvas.screenMatchMode, CanvasScaler::ScreenMatchMode::Expand);
  EXPECT_FLOAT_EQ(canvas.referencePixelsPerUnit, 100);
  // Expand: the smaller of the two ratios, so the whole reference area stays in view.
  const std::vector<std::pair<QSize, float>> table{
      {{800, 450}, 1}, {{1600, 900}, 2}, {{1600, 450}, 1}, {{400, 450}, 0.5F}, {{1280, 860}, 1.6F}};
  for (const auto& [size, scale] : table) {
    canvasWidget.resize(size);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), scale) << size.width() << "x" << size.height();
  }
  // The screens' 1600-unit layout over the reference width: two units a reference pixel.
  canvasWidget.resize(1280, 720);
  EXPECT_FLOAT_EQ(canvas.PixelsPerUnit(1600), 0.8F);
}

}  // namespace
}  // namespace marvisto
