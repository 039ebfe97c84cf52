#pragma once

#include <QImage>
#include <QObject>
#include <QRegion>
#include <functional>
#include <vector>

class QWidget;

namespace marvisto {

// The widgets stacked over the stage in its window, as a picture the stage draws over the
// screens: a native GL window covers whatever the window's widgets paint in its place. Follows
// their paint events and renders again only the parts that changed.
class StageOverlays : public QObject {
 public:
  explicit StageOverlays(QWidget& stage);
  ~StageOverlays() override;

  // Everything is to be rendered again: the stage took a new size or window.
  void Invalidate();
  // Renders what changed; the part of the picture that changed, empty when nothing did.
  QRect Render();
  const QImage& Picture() const { return picture; }
  // The parts of the picture where something is drawn; the rest is clear.
  const std::vector<QRect>& DrawnParts() const { return drawnParts; }

  // A widget painted over the stage: a picture with it is due.
  std::function<void()> onChanged;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Bottom first: each ancestor's siblings above it, from the stage's parent up to its window.
  std::vector<QWidget*> WidgetsAbove() const;
  QRect StageRectOf(const QWidget& widget) const;
  void FindDrawnParts();

  QWidget& stage;
  QImage picture;
  QRegion changed;
  // One flag per tile of the picture: whether anything is drawn in it.
  std::vector<bool> drawnTiles;
  std::vector<QRect> drawnParts;
  // Our own rendering sends paint events too.
  bool rendering = false;
};

}  // namespace marvisto
