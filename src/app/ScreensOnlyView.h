#pragma once

#include <QColor>
#include <QObject>
#include <array>
#include <memory>
#include <optional>

#include "platform/ui/RectTransform.h"
#include "screens/FullScreenHandler_Holo.h"
#include "screens/FullScreenHandler_MM.h"

class QMainWindow;
class QWidget;

namespace marvisto {

class CanvasGroup;

// The editor window showing only the screens: they fill the window below the menu bar, and the
// transport (bottom) and the mark panel (right) float over them in an overlay on a see-through
// backdrop. Each of the three has a rectangle in window pixels (y up) that the handler switches;
// this view puts the widgets where the rectangles say. A rectangle back at its windowed record
// means the widget goes back into its place in the editor's layout.
class ScreensOnlyView : public QObject {
 public:
  ScreensOnlyView(QMainWindow& window, QWidget& screenArea, QWidget& transport, QWidget& markPanel);
  ~ScreensOnlyView() override;

  FullScreenHandler_Holo::Rects Rects();
  CanvasGroup& Overlay() { return *overlayGroup; }
  QWidget& OverlayWidget() { return *overlay; }
  // The floating panels' backdrop.
  FullScreenHandler_Holo::Background Background();
  // Screens filling the window, the panels in the overlay at the size they ask for now.
  void SetFullScreenRecords(FullScreenHandler_Holo& handler);
  void Place();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Element {
    QWidget* widget;
    RectTransform node;
    FullScreenHandler_Holo::RectInfo windowed;
    std::optional<FullScreenHandler_MM::PanelPlacement> home;
  };

  bool AtHome(const Element& element) const;
  void Place(Element& element);
  QRect CanvasRect() const;
  QRect PixelsOf(const RectTransform& node) const;

  QMainWindow& window;
  QWidget* overlay;
  std::unique_ptr<CanvasGroup> overlayGroup;
  RectTransform canvas{"editorWindow"};
  RectTransform editor{"editorPanels"};
  RectTransform fsContainer{"fsContainer"};
  std::array<Element, 3> elements;
  QColor backdrop;
};

}  // namespace marvisto
