/*
 * Opens the options panel from the mouse events of watched entries, by one of two routes chosen by
 * platform. MouseFilter turns a press or release into a PointerEvent and calls the Detect methods,
 * which check the platform themselves, so a press can be handed to both of them. On a desktop a
 * right press goes straight to ApplyTargetRule; on a phone a press starts a timed routine that a
 * release cancels. ApplyTargetRule has the last word on whether the panel is shown.
 */
#include "screens/InfoButtonOptionsPanelActivator.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/engine/Wait.h"
#include "screens/PlatformCheck.h"

namespace marvisto {

// Turns a watched entry's mouse presses and releases into the activator's pointer operations.
class InfoButtonOptionsPanelActivator::MouseFilter : public QObject {
 public:
  explicit MouseFilter(InfoButtonOptionsPanelActivator& activator) : activator(activator) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    // The cast to QMouseEvent below relies on this check, since both types that pass it are
    // delivered as mouse events.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
    auto* const entry = qobject_cast<QWidget*>(watched);
    if (entry == nullptr) return false;
    const auto* const mouse = static_cast<QMouseEvent*>(event);
    // childAt works in the entry's own coordinates and gives null where no child lies; the entry
    // itself is the target then.
    QWidget* const under = entry->childAt(mouse->position().toPoint());
    const PointerEvent pointer{mouse->button(), under != nullptr ? under : entry};
    if (type == QEvent::MouseButtonPress) {
      activator.DetectRightClick(pointer);
      activator.DetectPointerDown(pointer);
      // Returning false lets the entry go on to handle the press as usual.
      return false;
    }
    activator.DetectPointerUp(pointer);
    return false;
  }

 private:
  InfoButtonOptionsPanelActivator& activator;
};

InfoButtonOptionsPanelActivator::InfoButtonOptionsPanelActivator(const PlatformCheck& platformCheck,
                                                                 QWidget* videoInfoButtonsPanel,
                                                                 QWidget* markInfoButtonsPanel, QWidget* optionsPanel)
    : platformCheck(platformCheck),
      videoInfoButtonsPanel(videoInfoButtonsPanel),
      markInfoButtonsPanel(markInfoButtonsPanel),
      optionsPanel(optionsPanel),
      mouseFilter(new MouseFilter(*this)) {}

// Qt drops a destroyed filter from the objects it was installed on, so watched entries may outlive
// the activator.
InfoButtonOptionsPanelActivator::~InfoButtonOptionsPanelActivator() { delete mouseFilter; }

void InfoButtonOptionsPanelActivator::Awake() {
  // A finger wobbles: a held press must not turn into a drag.
  if (platformCheck.IsMobile()) QApplication::setStartDragDistance(mobileDragThreshold);
}

void InfoButtonOptionsPanelActivator::DetectRightClick(const PointerEvent& event) {
  if (platformCheck.IsMobile() || event.button != Qt::RightButton) return;
  ApplyTargetRule(event);
}

void InfoButtonOptionsPanelActivator::DetectPointerDown(const PointerEvent& event) {
  if (!platformCheck.IsMobile()) return;
  // A second press restarts the wait, so at most one hold is pending and a release has just that
  // one to cancel.
  StopRoutine(holdRoutine);
  holdRoutine = StartRoutine(OpenMenuOnHold(event));
}

void InfoButtonOptionsPanelActivator::DetectPointerUp(const PointerEvent& /*event*/) {
  if (!platformCheck.IsMobile()) return;
  StopRoutine(holdRoutine);
  holdRoutine = {};
}

void InfoButtonOptionsPanelActivator::Watch(QWidget& entry) { entry.installEventFilter(mouseFilter); }

// While the video panel is visible, the widget under the pointer must have a visible direct child;
// otherwise the mark panel itself must be visible. A null widget at either place means nothing
// opens.
void InfoButtonOptionsPanelActivator::ApplyTargetRule(const PointerEvent& event) {
  QWidget* target = markInfoButtonsPanel;
  if (videoInfoButtonsPanel != nullptr && videoInfoButtonsPanel->isVisible()) {
    // A video entry's own part is the first child of what lies under the pointer.
    target =
        event.target != nullptr ? event.target->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  }
  if (target == nullptr || !target->isVisible() || optionsPanel == nullptr) return;
  optionsPanel->show();
}

// The event is taken by value because the routine goes on after the caller's PointerEvent is gone.
engine::Routine InfoButtonOptionsPanelActivator::OpenMenuOnHold(PointerEvent event) {
  co_await engine::Seconds(holdSeconds);
  ApplyTargetRule(event);
}

}  // namespace marvisto
