/*
 * Turns the tree of layout nodes into a back-to-front list of draw items. Compose walks the tree
 * from the root, ItemFor picks a picture for each registered display and clips it to the root's
 * rectangle, and the helpers convert the result to widget pixels and picture fractions. Everything
 * goes through Viewport, so an empty viewport, from a missing root or an empty size, ends the work
 * before the root is dereferenced.
 */
#include "platform/ui/StageComposition.h"

#include <algorithm>
#include <cmath>

#include "platform/media/MediaPlayer.h"
#include "platform/ui/DisplaySurface.h"
#include "platform/ui/VideoTexture.h"

namespace marvisto {
namespace {

// Keeps render targets within what every GL implementation can hold as one texture.
constexpr double maxRenderSide = 4096;

// Rectangles that merely touch count as apart, so a result always has a positive width and height.
std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
  const float left = std::max(a.x, b.x);
  const float bottom = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width);
  const float top = std::min(a.y + a.height, b.y + b.height);
  if (right <= left || top <= bottom) return std::nullopt;
  return Rect{left, bottom, right - left, top - bottom};
}

// Layout units (y up) into widget pixels (y down) through the fitted viewport.
QRectF ToPixels(const Rect& rect, const Rect& area, const QRectF& viewport) {
  const double scale = viewport.width() / area.width;
  const double left = viewport.left() + (rect.x - area.x) * scale;
  // Layout y grows upwards, so the pixel top is measured from the area's upper edge down to the
  // rectangle's upper edge. With an area from y -50 to 50, a rectangle from 10 to 30 and scale 2,
  // the top lies (50 - 30) * 2 = 40 pixels below the viewport's.
  const double top = viewport.top() + (area.y + area.height - (rect.y + rect.height)) * scale;
  return {left, top, rect.width * scale, rect.height * scale};
}

QRectF SourceOf(const Rect& visible, const Rect& whole, bool mirrored) {
  double left = (visible.x - whole.x) / whole.width;
  double right = (visible.x + visible.width - whole.x) / whole.width;
  // Mirroring swaps which side of the picture a clipped display shows. If only the left quarter is
  // visible, 0 to 0.25 becomes 0.75 to 1, which the flipped drawing then puts on the left.
  if (mirrored) {
    const double mirroredLeft = 1 - right;
    right = 1 - left;
    left = mirroredLeft;
  }
  const double wholeTop = whole.y + whole.height;
  const double top = (wholeTop - (visible.y + visible.height)) / whole.height;
  const double bottom = (wholeTop - visible.y) / whole.height;
  return {left, top, right - left, bottom - top};
}

// A texture that is set and not released wins over the display's player.
void SelectPicture(const DisplaySurface& display, StageDrawItem& item) {
  const VideoTexture* texture = display.Texture();
  if (!texture || texture->Released()) {
    // A screen with nothing open shows nothing, so an empty upper screen does not darken the others.
    const MediaPlayer* player = display.Player();
    if (player && !player->MediaPath().empty()) item.player = display.Player();
    return;
  }
  if (texture->Feed()) {
    item.player = texture->Feed();
    return;
  }
  if (!texture->Still().isNull()) item.still = &texture->Still();
}

}  // namespace

void StageComposition::AddDisplay(DisplaySurface* display) {
  // A display registered twice is kept once, so a single RemoveDisplay is enough to drop it.
  if (!display || std::ranges::find(displays, display) != displays.end()) return;
  displays.push_back(display);
}

void StageComposition::RemoveDisplay(DisplaySurface* display) { std::erase(displays, display); }

QRectF StageComposition::Viewport(const QSizeF& widgetSize) const {
  if (!root || widgetSize.isEmpty()) return {};
  const Rect area = root->RootRect();
  if (area.width <= 0 || area.height <= 0) return {};
  // The smaller ratio makes both sides fit. An area of 1600 by 900 in a widget of 800 by 600 gets
  // scale 0.5, so it covers 800 by 450 with 75 pixels free above and below.
  const double scale = std::min(widgetSize.width() / area.width, widgetSize.height() / area.height);
  const QSizeF size(area.width * scale, area.height * scale);
  return {(widgetSize.width() - size.width()) / 2, (widgetSize.height() - size.height()) / 2, size.width(),
          size.height()};
}

QRectF StageComposition::PixelsOf(const RectTransform& node, const QSizeF& widgetSize) const {
  const QRectF viewport = Viewport(widgetSize);
  if (viewport.isEmpty()) return {};
  // A viewport that isn't empty implies a root, so it can be dereferenced here.
  return ToPixels(node.RootRect(), root->RootRect(), viewport);
}

std::vector<StageDrawItem> StageComposition::Compose(const QSizeF& widgetSize) const {
  std::vector<StageDrawItem> items;
  if (Viewport(widgetSize).isEmpty()) return items;
  Visit(*root, widgetSize, items);
  return items;
}

QSize StageComposition::RenderSize(const QSizeF& displayPixels, const QSize& videoSize) {
  if (displayPixels.isEmpty()) return {};
  // Starting from 1 means the result is never enlarged, whatever the video's size.
  double factor = std::min({1.0, maxRenderSide / displayPixels.width(), maxRenderSide / displayPixels.height()});
  if (!videoSize.isEmpty()) {
    // The picture's own width inside the display, as the renderer letterboxes it.
    const double aspect = static_cast<double>(videoSize.width()) / videoSize.height();
    const double pictureWidth = std::min(displayPixels.width(), displayPixels.height() * aspect);
    // A display of 1920 by 1080 shows a 1280 by 960 video 1440 wide, so the factor is 1280 / 1440
    // and the render size 1707 by 960: the picture inside it then has the video's own pixels.
    factor = std::min(factor, videoSize.width() / pictureWidth);
  }
  // Rounding a very thin display could give 0, so each side keeps at least one pixel.
  const int width = std::max(1, static_cast<int>(std::lround(displayPixels.width() * factor)));
  const int height = std::max(1, static_cast<int>(std::lround(displayPixels.height() * factor)));
  return {width, height};
}

DisplaySurface* StageComposition::DisplayOf(const RectTransform& node) const {
  const auto found =
      std::ranges::find_if(displays, [&node](const DisplaySurface* display) { return &display->Transform() == &node; });
  return found == displays.end() ? nullptr : *found;
}

void StageComposition::Visit(const RectTransform& node, const QSizeF& widgetSize,
                             std::vector<StageDrawItem>& items) const {
  // Returning here skips the whole subtree, which is why no ancestor needs checking further down.
  if (!node.ActiveSelf()) return;
  // A node's own item goes in before its children's, so children are drawn over their parent.
  // Nodes without a display are still walked through.
  if (const DisplaySurface* display = DisplayOf(node); display && display->IsActive()) {
    if (std::optional<StageDrawItem> item = ItemFor(*display, widgetSize)) items.push_back(*item);
  }
  for (const RectTransform* child : node.Children()) Visit(*child, widgetSize, items);
}

std::optional<StageDrawItem> StageComposition::ItemFor(const DisplaySurface& display, const QSizeF& widgetSize) const {
  StageDrawItem item;
  item.display = &display;
  SelectPicture(display, item);
  if (!item.player && !item.still) return std::nullopt;
  item.alpha = std::clamp(display.Alpha(), 0.0F, 1.0F);
  if (item.alpha <= 0) return std::nullopt;
  const Rect area = root->RootRect();
  const Rect whole = display.Transform().RootRect();
  // SourceOf divides by these sides, so a collapsed display has to leave before it.
  if (whole.width <= 0 || whole.height <= 0) return std::nullopt;
  const std::optional<Rect> visible = Intersect(whole, area);
  if (!visible) return std::nullopt;
  const QRectF viewport = Viewport(widgetSize);
  item.target = ToPixels(*visible, area, viewport);
  // Taken from the whole rectangle, not the visible part, so clipping at the root's edge does not
  // change the size a picture is rendered for.
  item.displaySize = ToPixels(whole, area, viewport).size();
  item.mirrored = display.Transform().Mirrored();
  item.source = SourceOf(*visible, whole, item.mirrored);
  return item;
}

}  // namespace marvisto
