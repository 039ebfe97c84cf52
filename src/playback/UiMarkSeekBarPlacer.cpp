/*
 * Draws mark icons on a transparent widget laid over a slider and finds the icon under the
 * pointer. Placing or removing an icon changes `markIcons` and calls Invalidate; the next paint
 * event renders them into one pixmap, which later paints just copy. Drawing, hit testing and
 * tooltips share CurrentTrack and RectOf, so an icon is found where it is seen. Positions are
 * worked out from the slider's current style and size and are not stored, which is why a resize
 * only needs a new rendering.
 */
#include "playback/UiMarkSeekBarPlacer.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "playback/MarkText.h"

namespace marvisto {
namespace {

// Filled by hand because QSlider's own initStyleOption is protected. The style works out the
// groove and knob from these values, so they have to mirror the slider's state.
QStyleOptionSlider SliderOption(const QSlider& slider) {
  QStyleOptionSlider option;
  option.initFrom(&slider);
  option.orientation = slider.orientation();
  option.minimum = slider.minimum();
  option.maximum = slider.maximum();
  option.sliderPosition = slider.sliderPosition();
  option.sliderValue = slider.value();
  option.upsideDown = slider.invertedAppearance();
  option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
  return option;
}

// A flag pointing into the mark for its ends, a diamond for a single time.
QPainterPath MarkerShape(MarkIconPosition position, const QRectF& r) {
  QPainterPath path;
  if (position == MarkIconPosition::Start) {
    path.addPolygon(QPolygonF({r.topLeft(), QPointF(r.right(), r.center().y()), r.bottomLeft()}));
  } else if (position == MarkIconPosition::End) {
    path.addPolygon(QPolygonF({r.topRight(), QPointF(r.left(), r.center().y()), r.bottomRight()}));
  } else {
    path.addPolygon(QPolygonF({QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
                               QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y())}));
  }
  // addPolygon leaves the outline open; closing it lets the pen draw the last side too.
  path.closeSubpath();
  return path;
}

}  // namespace

UiMarkSeekBarPlacer::UiMarkSeekBarPlacer(QSlider& sliderArea, MarkIconContainer icons)
    : QWidget(&sliderArea), icons(std::move(icons)), sliderArea(sliderArea) {
  setObjectName(QStringLiteral("markIconOverlay"));
  // Clicks and drags reach the slider below. The overlay therefore gets no tooltip events itself
  // and takes them from the slider through the event filter.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  // Room above the track for the icons, so they never hide the knob.
  sliderArea.setMinimumHeight(std::max(sliderArea.minimumHeight(), sliderArea.sizeHint().height() + 2 * iconSize));
  // Covering the slider exactly makes overlay and slider coordinates the same, which hit testing
  // and tooltips rely on.
  setGeometry(sliderArea.rect());
  sliderArea.installEventFilter(this);
  // A child added to a parent that is already visible stays hidden until it is shown.
  show();
}

MarkIconId UiMarkSeekBarPlacer::PlaceIcon(MarkType type, double fraction, MarkIconPosition position,
                                          std::string toolTip) {
  std::optional<MarkIcon> entry = icons.Find(type, position);
  // Thrown before anything is stored, so a failed call leaves the icons and the next id as they
  // were.
  if (!entry) throw std::invalid_argument(MarkTypeText(type));
  // The table's entry was copied and is now completed for this one icon. Ids only count up, also
  // after ClearIcons, so an old id does not come to mean a newer icon.
  entry->iconObject = nextId++;
  entry->fraction = std::isfinite(fraction) ? fraction : 0;
  entry->toolTip = std::move(toolTip);
  markIcons.push_back(std::move(*entry));
  Invalidate();
  return *markIcons.back().iconObject;
}

std::optional<MarkIcon> UiMarkSeekBarPlacer::FindIcon(MarkIconId icon) const {
  const auto found = std::find_if(markIcons.begin(), markIcons.end(),
                                  [icon](const MarkIcon& placed) { return placed.iconObject == icon; });
  if (found == markIcons.end()) return std::nullopt;
  // Returned as a copy: changing it does not move or alter the placed icon.
  return *found;
}

void UiMarkSeekBarPlacer::RemoveIcon(MarkIconId icon) {
  const auto found = std::find_if(markIcons.begin(), markIcons.end(),
                                  [icon](const MarkIcon& placed) { return placed.iconObject == icon; });
  // An unknown id leaves the rendered picture valid, so no redraw follows.
  if (found == markIcons.end()) return;
  markIcons.erase(found);
  Invalidate();
}

void UiMarkSeekBarPlacer::ClearIcons() {
  markIcons.clear();
  Invalidate();
}

std::optional<QRect> UiMarkSeekBarPlacer::IconRect(MarkIconId icon) const {
  const std::optional<MarkIcon> placed = FindIcon(icon);
  if (!placed) return std::nullopt;
  return RectOf(*placed, CurrentTrack());
}

std::optional<MarkIconId> UiMarkSeekBarPlacer::IconAt(QPoint point) const {
  const Track track = CurrentTrack();
  // Searched from the newest back, because later icons are painted over earlier ones. The track is
  // worked out once, before the search, since asking the style for each icon would be wasteful.
  const auto found = std::find_if(markIcons.rbegin(), markIcons.rend(),
                                  [&](const MarkIcon& placed) { return RectOf(placed, track).contains(point); });
  if (found == markIcons.rend()) return std::nullopt;
  return found->iconObject;
}

QRect UiMarkSeekBarPlacer::RectOf(const MarkIcon& icon, const Track& track) {
  // On a track from 10 to 210, a fraction of 0.25 gives x = 60. A centred icon then starts at 54,
  // a Left one at 48 so that it ends at the mark, and a Right one at 60 so that it begins there.
  const double x = track.left + std::abs(track.right - track.left) * icon.fraction;
  double iconLeft = x - iconSize / 2.0;
  if (icon.offset == MarkIconOffset::Left) iconLeft = x - iconSize;
  if (icon.offset == MarkIconOffset::Right) iconLeft = x;
  return {static_cast<int>(std::lround(iconLeft)), track.top, iconSize, iconSize};
}

// The knob's centre stands over the time it shows, so icons are placed on the same span.
UiMarkSeekBarPlacer::Track UiMarkSeekBarPlacer::CurrentTrack() const {
  const QStyleOptionSlider option = SliderOption(sliderArea);
  const QStyle* style = sliderArea.style();
  const QRect groove = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &sliderArea);
  const QRect handle = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &sliderArea);
  // The knob's centre stops half a knob short of each end of the groove: a groove from 0 to 299
  // with a knob 20 wide gives 10 to 289. The icon row ends just above the knob but is not pushed
  // above the widget's top edge.
  return {groove.left() + handle.width() / 2, groove.right() - handle.width() / 2,
          std::max(0, handle.top() - iconSize)};
}

bool UiMarkSeekBarPlacer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &sliderArea) return false;
  if (event->type() == QEvent::Resize || event->type() == QEvent::StyleChange) {
    // The slider's children are not resized with it, so the overlay follows here. A new style may
    // move the groove or knob, which changes the icon positions as well.
    setGeometry(sliderArea.rect());
    Invalidate();
  }
  if (event->type() != QEvent::ToolTip) return false;
  const auto* help = static_cast<QHelpEvent*>(event);
  // True consumes the event; false, when no icon with text is under the pointer, leaves it to the
  // slider's own handling.
  return ShowToolTip(help->pos(), help->globalPos());
}

bool UiMarkSeekBarPlacer::ShowToolTip(QPoint point, QPoint globalPoint) {
  const std::optional<MarkIconId> id = IconAt(point);
  if (!id) return false;
  // The id was found just before in the same list, so the lookup cannot come back empty.
  const std::optional<MarkIcon> icon = FindIcon(*id);
  if (icon->toolTip.empty()) return false;
  // The rectangle makes Qt hide the tip once the pointer leaves the icon.
  QToolTip::showText(globalPoint, QString::fromStdString(icon->toolTip), &sliderArea, RectOf(*icon, CurrentTrack()));
  return true;
}

void UiMarkSeekBarPlacer::Invalidate() {
  // Only marks the picture as stale. Qt joins repeated update calls into one paint, so placing
  // many icons in a row renders once.
  renderedValid = false;
  update();
}

void UiMarkSeekBarPlacer::Render() {
  const qreal ratio = devicePixelRatioF();
  // Sized in physical pixels and then given the ratio, so icons stay sharp on dense screens while
  // the painter still works in the widget's units.
  rendered = QPixmap(size() * ratio);
  rendered.setDevicePixelRatio(ratio);
  rendered.fill(Qt::transparent);
  QPainter painter(&rendered);
  const Track track = CurrentTrack();
  // Icons of one kind and end on the same pixel look as one: only the last of them, the one on top,
  // is drawn, so a bar of a million marks draws at most a few pictures per pixel column.
  std::map<std::pair<MarkType, MarkIconPosition>, std::vector<bool>> drawnAt;
  // Holds pointers into `stamps`. They stay valid while Stamp adds more, because a std::map does
  // not move its entries.
  std::vector<std::pair<QPoint, const QPixmap*>> drawn;
  for (auto icon = markIcons.rbegin(); icon != markIcons.rend(); ++icon) {
    const QRect rect = RectOf(*icon, track);
    // Besides saving work, this bounds the index below: a left edge from -11 to width - 1 gives
    // columns 1 to width + 11, within the width + 12 entries.
    if (rect.right() < 0 || rect.left() >= width()) continue;
    std::vector<bool>& columns = drawnAt[std::pair(icon->markType, icon->position)];
    if (columns.empty()) columns.resize(static_cast<std::size_t>(width() + iconSize));
    const auto column = static_cast<std::size_t>(rect.left() + iconSize);
    // Walking from the newest back, the first icon to claim a column is the one that would lie on
    // top.
    if (columns[column]) continue;
    columns[column] = true;
    drawn.emplace_back(rect.topLeft(), &Stamp(*icon));
  }
  // Reversed again, so older icons are painted first and newer ones cover them.
  for (auto icon = drawn.rbegin(); icon != drawn.rend(); ++icon) painter.drawPixmap(icon->first, *icon->second);
  renderedValid = true;
}

const QPixmap& UiMarkSeekBarPlacer::Stamp(const MarkIcon& icon) {
  const auto key = std::pair(icon.markType, icon.position);
  const auto found = stamps.find(key);
  // Drawn once per kind and end; each later icon of that pair reuses the picture.
  if (found != stamps.end()) return found->second;
  const qreal ratio = devicePixelRatioF();
  QPixmap stamp(QSize(iconSize, iconSize) * ratio);
  stamp.setDevicePixelRatio(ratio);
  stamp.fill(Qt::transparent);
  QPainter painter(&stamp);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area(0, 0, iconSize, iconSize);
  // Without a picture in the table a shape in the kind's colour is drawn. It is inset by half a
  // unit so that the outline, one unit wide, is not cut off at the edges.
  if (icon.icon.isNull()) {
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(MarkKindColour(icon.markType));
    painter.drawPath(MarkerShape(icon.position, area.adjusted(0.5, 0.5, -0.5, -0.5)));
  } else {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(area, icon.icon, QRectF(icon.icon.rect()));
  }
  return stamps.emplace(key, std::move(stamp)).first->second;
}

void UiMarkSeekBarPlacer::paintEvent(QPaintEvent* /*event*/) {
  if (markIcons.empty()) return;
  // Rendering waits until a paint needs it, so changes made while the bar is hidden cost nothing
  // until it shows.
  if (!renderedValid) Render();
  QPainter painter(this);
  painter.drawPixmap(0, 0, rendered);
}

}  // namespace marvisto
