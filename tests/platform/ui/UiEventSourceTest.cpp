/*
 * Sends made-up mouse events to a widget and records which UI events the source reports, and in
 * which order. Delivery is synchronous, so the list is complete as soon as a call returns.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <vector>

#include "platform/ui/UiEventSource.h"

namespace marvisto {
namespace {

// The buttons are those held after the event, so a release passes none.
void Mouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

TEST(UiEventSource, TellsAClickFromADrag) {
  QWidget widget;
  widget.resize(200, 100);
  std::vector<UiEventKind> kinds;
  new UiEventSource(widget, [&kinds](const UiEvent& event) { kinds.push_back(event.kind); });

  Mouse(widget, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
  // One pixel of travel is below the drag distance, so it still counts as a click.
  Mouse(widget, QEvent::MouseButtonRelease, {11, 10}, Qt::NoButton);
  EXPECT_EQ(kinds, (std::vector{UiEventKind::PointerDown, UiEventKind::InitializePotentialDrag,
                                UiEventKind::PointerUp, UiEventKind::PointerClick}));

  kinds.clear();
  Mouse(widget, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
  // Five pixels beyond the drag distance, whatever the platform sets. The release then brings
  // EndDrag after PointerUp, and no click.
  Mouse(widget, QEvent::MouseMove, {10 + QApplication::startDragDistance() + 5, 10}, Qt::LeftButton);
  Mouse(widget, QEvent::MouseButtonRelease, {80, 10}, Qt::NoButton);
  EXPECT_EQ(kinds, (std::vector{UiEventKind::PointerDown, UiEventKind::InitializePotentialDrag,
                                UiEventKind::BeginDrag, UiEventKind::Drag, UiEventKind::PointerUp,
                                UiEventKind::EndDrag}));
}

}  // namespace
}  // namespace marvisto
