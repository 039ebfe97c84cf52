#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <map>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "playback/MarkIcon.h"
#include "playback/MarkIconContainer.h"

class QSlider;

namespace marvisto {

// Shows mark icons along the seek bar's track. One painted overlay over the bar holds them all,
// so placing or removing an icon is a list change and a repaint, never a new widget. It lets the
// pointer through to the bar and answers the bar's tooltip requests with the icon's text. Icons of
// one kind and end that fall on the same pixel are drawn once.
class UiMarkSeekBarPlacer : public QWidget {
 public:
  static constexpr int iconSize = 12;

  explicit UiMarkSeekBarPlacer(QSlider& sliderArea, MarkIconContainer icons = MarkIconContainer::Standard());

  // Places one icon at a fraction of the track (0 its left end, 1 its right end; not clamped, and a
  // fraction that is not finite counts as 0). Throws std::invalid_argument with the type's name
  // when the table has no icon for (type, position).
  MarkIconId PlaceIcon(MarkType type, double fraction, MarkIconPosition position, std::string toolTip = {});
  std::optional<MarkIcon> FindIcon(MarkIconId icon) const;
  // An icon that is not placed is ignored.
  void RemoveIcon(MarkIconId icon);
  void ClearIcons();

  // Placed so far, oldest first.
  const std::vector<MarkIcon>& MarkIcons() const { return markIcons; }
  // In the seek bar's pixels.
  std::optional<QRect> IconRect(MarkIconId icon) const;
  // The topmost icon under a point of the seek bar.
  std::optional<MarkIconId> IconAt(QPoint point) const;

  // Its pictures are taken when a kind's icon is first drawn: set it before placing icons.
  MarkIconContainer icons;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Where the knob's centre travels, and the top of the icons' row.
  struct Track {
    int left;
    int right;
    int top;
  };

  Track CurrentTrack() const;
  static QRect RectOf(const MarkIcon& icon, const Track& track);
  bool ShowToolTip(QPoint point, QPoint globalPoint);
  void Invalidate();
  void Render();
  const QPixmap& Stamp(const MarkIcon& icon);

  QSlider& sliderArea;
  std::vector<MarkIcon> markIcons;
  MarkIconId nextId = 1;
  // The bar repaints under its knob every frame: icons are drawn once into `rendered`, from one
  // small picture per kind and end, and only drawn again when they or the bar change.
  std::map<std::pair<MarkType, MarkIconPosition>, QPixmap> stamps;
  QPixmap rendered;
  bool renderedValid = false;
};

}  // namespace marvisto
