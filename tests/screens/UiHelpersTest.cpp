/*
 * Exercises small screen helpers one by one on real Qt widgets. The scene components are called
 * directly, with no clock advance or tick, so what the tests see happens inside the call. Results
 * are read back from the widget, from a listener or from the recorded log.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <memory>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/ui/UiImage.h"
#include "screens/DrawerHandlerSwipeController.h"
#include "screens/PointerEnterRelay.h"
#include "screens/PointerExitRelay.h"
#include "screens/SetUiColor.h"
#include "screens/TaggedObjectHider.h"
#include "screens/UiButtonOnClickController.h"
#include "screens/UiTextSetter.h"
#include "support/LogRecorder.h"

namespace marvisto {
namespace {

TEST(UiTextSetter, WritesThePlainValueOrThroughItsFormat) {
  engine::Scene scene{"editor", std::make_shared<engine::ManualClock>()};
  QLabel label;
  auto& setter = scene.Add<UiTextSetter>(&label);
  setter.SetText(2.5F);
  EXPECT_EQ(label.text(), "2.5");
  // %1 is replaced by the value while the lone percent sign stays, so 80 gives "Opacity 80 %".
  setter.format = "Opacity %1 %";
  setter.SetText(80);
  EXPECT_EQ(label.text(), "Opacity 80 %");
  // With no label to write to, the call does nothing and the old text remains.
  setter.text = nullptr;
  setter.SetText(std::string("nowhere"));
  EXPECT_EQ(label.text(), "Opacity 80 %");
}

TEST(SetUiColor, TakesTheColourAtTheIndexAndRefusesOneOutside) {
  QWidget parent;
  UiImage image{QIcon(), {8, 8}, parent};
  SetUiColor white(&image);
  white.SetColor(0);
  EXPECT_EQ(image.Color(), QColor(Qt::white));
  SetUiColor palette(&image, {Qt::white, Qt::red});
  palette.SetColor(1);
  EXPECT_EQ(image.Color(), QColor(Qt::red));
  // Two colours make 0 and 1 the valid indexes; 2 throws instead of being clamped.
  EXPECT_THROW(palette.SetColor(2), std::out_of_range);
}

TEST(UiButtonOnClickController, PressesItsButtonLikeTheUserWould) {
  QPushButton button;
  int clicked = 0;
  QObject::connect(&button, &QPushButton::clicked, [&clicked] { ++clicked; });
  UiButtonOnClickController press(&button);
  press.Click();
  button.setEnabled(false);
  press.Click();
  EXPECT_EQ(clicked, 1) << "a disabled button cannot be pressed";
}

TEST(TaggedObjectHider, HidesEveryWidgetCarryingOneOfItsTags) {
  QWidget window;
  auto* demoOnly = new QWidget(&window);
  auto* editorOnly = new QWidget(&window);
  auto* untagged = new QWidget(&window);
  TaggedObjectHider::AddTag(*demoOnly, "hiddenInDemo");
  TaggedObjectHider::AddTag(*editorOnly, "other");
  // This second tag is the one on the list below, so a single match among several tags is enough
  // to hide a widget.
  TaggedObjectHider::AddTag(*editorOnly, "editorOnly");
  window.show();
  TaggedObjectHider({"hiddenInDemo", "editorOnly"}).HideTaggedObjects();
  EXPECT_TRUE(demoOnly->isHidden());
  EXPECT_TRUE(editorOnly->isHidden());
  EXPECT_FALSE(untagged->isHidden());
}

TEST(PointerRelays, PassThePointerOnOnlyWhileEnabled) {
  engine::Scene scene{"editor", std::make_shared<engine::ManualClock>()};
  auto& enter = scene.Add<PointerEnterRelay>();
  auto& exit = scene.Add<PointerExitRelay>();
  int entered = 0;
  int left = 0;
  enter.onPointerEnter.AddListener([&entered](const UiEvent&) { ++entered; });
  exit.onPointerExit.AddListener([&left](const UiEvent&) { ++left; });
  enter.OnPointerEnter({});
  exit.OnPointerExit({});
  // Disabling stops the event inside the relay: the listeners stay attached, yet both counts
  // remain 1.
  enter.SetEnabled(false);
  exit.SetEnabled(false);
  enter.OnPointerEnter({});
  exit.OnPointerExit({});
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(left, 1);
}

TEST(DrawerHandlerSwipeController, SaysBeginDragAndPassesTheEventOn) {
  engine::Scene scene{"editor", std::make_shared<engine::ManualClock>()};
  auto& handle = scene.Add<DrawerHandlerSwipeController>();
  // Made before the drag so that it is there to record the message.
  LogRecorder log;
  Vector2 at;
  handle.onBegineDrag.AddListener([&at](const UiEvent& event) { at = event.position; });
  handle.OnBeginDrag({.kind = UiEventKind::BeginDrag, .position = {7, 2}});
  EXPECT_TRUE(log.Has(LogKind::Message, "BeginDrag"));
  // The inner parentheses keep the preprocessor from splitting the braces at their comma.
  EXPECT_EQ(at, (Vector2{7, 2}));
}

}  // namespace
}  // namespace marvisto
