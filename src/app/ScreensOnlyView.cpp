/*
 * Mirrors the screens, the transport and the mark panel as nodes of a small rect tree and puts the
 * widgets where the nodes are. The nodes start under the editor node, and Rects hands them out to
 * be changed. Place then compares each with its windowed record: an unchanged one returns to its
 * slot in the layout, a changed one is lifted out and given a pixel geometry. Place has to run
 * after the nodes change; a window resize calls it from here.
 */
#include "app/ScreensOnlyView.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>
#include <algorithm>

#include "platform/ui/CanvasGroup.h"

namespace marvisto {
namespace {

using RectInfo = FullScreenHandler_Holo::RectInfo;

// The screens overhang the window by two pixels, so no edge of the picture shows a seam.
constexpr float overhang = 2;
// The floating panels let a little of the picture through.
const QColor floatingBackdrop = QColor::fromRgbF(0.96F, 0.96F, 0.96F, 0.82F);

// Zero size and position make the node cover exactly its anchors; offsets set later are measured
// from there.
void Anchor(RectTransform& node, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
  node.anchorMin = anchorMin;
  node.anchorMax = anchorMax;
  node.pivot = pivot;
  node.sizeDelta = {0, 0};
  node.anchoredPosition = {0, 0};
}

// A node's record as it would be with these offsets under that parent.
RectInfo RecordWith(const RectTransform& node, RectTransform& parent, Vector2 offsetMin, Vector2 offsetMax) {
  RectTransform scratch;
  Anchor(scratch, node.anchorMin, node.anchorMax, node.pivot);
  scratch.SetParent(&parent);
  scratch.SetOffsetMin(offsetMin);
  scratch.SetOffsetMax(offsetMax);
  RectInfo record(scratch);
  // The scratch node is about to go out of scope, so it leaves the parent first; the record has
  // been taken by then.
  scratch.SetParent(nullptr);
  return record;
}

// At least the size the editor's layout gave it, so it floats as it looked there.
QSize SizeAskedBy(const QWidget& widget) {
  return widget.sizeHint()
      .expandedTo(widget.minimumSizeHint())
      .expandedTo(widget.minimumSize())
      .expandedTo(widget.size());
}

}  // namespace

ScreensOnlyView::ScreensOnlyView(QMainWindow& window, QWidget& screenArea, QWidget& transport, QWidget& markPanel)
    : window(window),
      overlay(new QWidget(&window)),
      overlayGroup(std::make_unique<CanvasGroup>(*overlay)),
      elements{{Element{&screenArea, RectTransform{"videoContainer"}, {}, {}},
                Element{&transport, RectTransform{"bottomPanel"}, {}, {}},
                Element{&markPanel, RectTransform{"markerAndTimestampPanel"}, {}, {}}}},
      backdrop(transport.palette().color(QPalette::Window)) {
  overlay->setObjectName(QStringLiteral("fsContainer"));
  overlay->hide();
  editor.SetParent(&canvas);
  editor.FillParent();
  fsContainer.SetParent(&canvas);
  fsContainer.FillParent();
  // The screens fill the editor, the transport runs along the bottom edge and the mark panel along
  // the right edge. The y axis points up, so 0 is the bottom.
  Anchor(elements[0].node, {0, 0}, {1, 1}, {0.5F, 0.5F});
  Anchor(elements[1].node, {0, 0}, {1, 0}, {0.5F, 0});
  Anchor(elements[2].node, {1, 0}, {1, 1}, {1, 0.5F});
  for (Element& element : elements) {
    element.node.SetParent(&editor);
    // Taken once the node is anchored and parented, as this is the state AtHome later compares
    // with.
    element.windowed = RectInfo(element.node);
  }
  window.installEventFilter(this);
}

ScreensOnlyView::~ScreensOnlyView() { window.removeEventFilter(this); }

FullScreenHandler_Holo::Rects ScreensOnlyView::Rects() {
  return {elements[0].node, elements[1].node, elements[2].node};
}

FullScreenHandler_Holo::Background ScreensOnlyView::Background() {
  // Both functions capture this view, so they must not be called after it is gone.
  return {.color = [this] { return backdrop; },
          .setColor =
              [this](const QColor& colour) {
                backdrop = colour;
                for (Element* panel : {&elements[1], &elements[2]}) {
                  QPalette palette = panel->widget->palette();
                  palette.setColor(QPalette::Window, colour);
                  panel->widget->setPalette(palette);
                  // Out of the layout the panels lie over the picture, so they have to paint their
                  // own background.
                  panel->widget->setAutoFillBackground(true);
                }
              }};
}

// With a transport 80 high and a mark panel 300 wide, the transport covers the bottom 80 pixels
// and the mark panel the rightmost 300 above them. These two go under the overlay's node, while
// the screens stay under the editor's and lie beneath them.
void ScreensOnlyView::SetFullScreenRecords(FullScreenHandler_Holo& handler) {
  const QSize transport = SizeAskedBy(*elements[1].widget);
  const QSize markPanel = SizeAskedBy(*elements[2].widget);
  const auto transportHeight = static_cast<float>(transport.height());
  const auto markPanelWidth = static_cast<float>(markPanel.width());
  handler.videoContainerFS = RecordWith(elements[0].node, editor, {-overhang, -overhang}, {overhang, overhang});
  handler.bottomPanelFS = RecordWith(elements[1].node, fsContainer, {0, 0}, {0, transportHeight});
  handler.markerAndTimestampPanelFS =
      RecordWith(elements[2].node, fsContainer, {-markPanelWidth, transportHeight}, {0, 0});
  handler.backgroundColorFullScreen = floatingBackdrop;
}

void ScreensOnlyView::Place() {
  const QRect area = CanvasRect();
  // The canvas gets the new size first, since the pixel positions below are worked out from it.
  canvas.SetRootRect({0, 0, static_cast<float>(area.width()), static_cast<float>(area.height())});
  // Back into the layout in the reverse order of leaving it, so each slot index means what it did.
  for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
    if (AtHome(*element)) Place(*element);
  }
  for (Element& element : elements) {
    // Each placed widget is raised, so among those with the same parent the later element ends on
    // top.
    if (!AtHome(element)) Place(element);
  }
  const bool inUse =
      std::ranges::any_of(elements, [this](const Element& element) { return element.node.Parent() == &fsContainer; });
  overlay->setGeometry(area);
  overlay->setVisible(inUse);
  // Raised after the screens were, or they would cover the floating panels.
  if (inUse) overlay->raise();
}

bool ScreensOnlyView::AtHome(const Element& element) const {
  // Both must hold: a node still under the editor but with other offsets counts as away, and so
  // does one under another parent.
  return element.node.Parent() == &editor && RectInfo(element.node) == element.windowed;
}

void ScreensOnlyView::Place(Element& element) {
  if (AtHome(element)) {
    if (element.home) element.home->ApplyTo(*element.widget);
    element.home.reset();
    return;
  }
  // The slot is recorded only on first leaving it. Later calls find the widget already out of the
  // layout and must keep the first record.
  if (!element.home) element.home = FullScreenHandler_MM::PanelPlacement::Of(*element.widget);
  const bool inOverlay = element.node.Parent() == &fsContainer;
  QWidget* parent = inOverlay ? overlay : &window;
  if (element.widget->parentWidget() != parent) element.widget->setParent(parent);
  QRect pixels = PixelsOf(element.node);
  // The overlay already starts below the menu bar, so its children need no shift; children of the
  // window do.
  if (!inOverlay) pixels.translate(CanvasRect().topLeft());
  element.widget->setGeometry(pixels);
  // Changing a widget's parent hides it, so it has to be shown again.
  element.widget->show();
  element.widget->raise();
}

// Below the menu bar, over the editor's panels, docks and status bar alike.
QRect ScreensOnlyView::CanvasRect() const {
  // QRect's bottom is the last row inside it: a bar 24 high at the top has bottom 23, and the
  // canvas starts at 24.
  const int top = window.menuBar() && window.menuBar()->isVisible() ? window.menuBar()->geometry().bottom() + 1 : 0;
  return {0, top, window.width(), window.height() - top};
}

QRect ScreensOnlyView::PixelsOf(const RectTransform& node) const {
  const Rect rect = node.RootRect();
  const float height = canvas.RootRect().height;
  // Turns the y-up rect into Qt's y-down pixels: on a canvas 700 high, a node at y 0 and 80 high
  // gets its top at 620. Fractions round outwards, so the widget covers the whole node.
  return QRectF(rect.x, height - rect.y - rect.height, rect.width, rect.height).toAlignedRect();
}

bool ScreensOnlyView::eventFilter(QObject* watched, QEvent* event) {
  // The window already has its new size when this event arrives, so CanvasRect gives the new area.
  if (watched == &window && event->type() == QEvent::Resize) Place();
  return QObject::eventFilter(watched, event);
}

}  // namespace marvisto
