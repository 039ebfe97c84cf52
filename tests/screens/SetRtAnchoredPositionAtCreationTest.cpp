/*
 * Checks that adding the component moves its rectangle to the given position at once, and that
 * Awake raises onCreated whether or not there is a rectangle.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "screens/SetRtAnchoredPositionAtCreation.h"
#include "support/LogRecorder.h"

namespace marvisto {
namespace {

TEST(SetRtAnchoredPositionAtCreation, PutsTheRectangleBackThenSaysItWasCreated) {
  engine::Scene scene{"editor", std::make_shared<engine::ManualClock>()};
  RectTransform marker{"marker"};
  marker.anchoredPosition = {120, -40};
  int created = 0;
  auto& placer = scene.Add<SetRtAnchoredPositionAtCreation>(&marker, Vector2{0, 0});
  EXPECT_EQ(marker.anchoredPosition, (Vector2{0, 0}));
  // The listener can only be attached after Add has done its work, so Awake is called again by
  // hand to observe the event.
  placer.onCreated.AddListener([&created] { ++created; });
  placer.Awake();
  EXPECT_EQ(created, 1);
}

TEST(SetRtAnchoredPositionAtCreation, WithoutARectangleWarnsAndStillSaysItWasCreated) {
  engine::Scene scene{"editor", std::make_shared<engine::ManualClock>()};
  LogRecorder log;
  auto& placer = scene.Add<SetRtAnchoredPositionAtCreation>(nullptr, Vector2{5, 5});
  EXPECT_EQ(log.Count(LogKind::Warning), 1);
  int created = 0;
  placer.onCreated.AddListener([&created] { ++created; });
  placer.Awake();
  EXPECT_EQ(created, 1);
  // One warning came from Add and the second from the repeated Awake.
  EXPECT_EQ(log.Count(LogKind::Warning), 2);
}

}  // namespace
}  // namespace marvisto
