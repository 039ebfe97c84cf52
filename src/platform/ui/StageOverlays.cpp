/*
 * Keeps a transparent image of the widgets that lie over the stage. An application-wide event
 * filter gathers the painted areas into a changed region and calls onChanged; Render then redraws
 * the bounding box of that region, updates the flags of the tiles it touches and rebuilds the list
 * of drawn parts from them. The filter only notes changes, so the picture stays as it was until
 * Render is called.
 */
#include "platform/ui/StageOverlays.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace marvisto {
namespace {

constexpr int tileSize = 64;

// Reads each pixel as one 32-bit word: in a premultiplied format a fully transparent pixel has all
// four channels at zero, so any other value means something is drawn.
bool TileHasPixels(const QImage& picture, const QRect& tile) {
  for (int y = tile.top(); y <= tile.bottom(); ++y) {
    const auto* row = reinterpret_cast<const quint32*>(picture.constScanLine(y));
    for (int x = tile.left(); x <= tile.right(); ++x) {
      if (row[x] != 0) return true;
    }
  }
  return false;
}

}  // namespace

StageOverlays::StageOverlays(QWidget& stage) : stage(stage) { qApp->installEventFilter(this); }

StageOverlays::~StageOverlays() { qApp->removeEventFilter(this); }

void StageOverlays::Invalidate() {
  changed = QRegion(stage.rect());
  if (onChanged) onChanged();
}

QRect StageOverlays::Render() {
  if (picture.size() != stage.size()) {
    picture = QImage(stage.size(), QImage::Format_RGBA8888_Premultiplied);
    picture.fill(Qt::transparent);
    // The tile counts round up so that a partial tile at the edge has a flag too: 130 pixels take
    // 3 columns, the last 2 pixels wide.
    drawnTiles.assign(static_cast<std::size_t>((picture.width() + tileSize - 1) / tileSize) *
                          ((picture.height() + tileSize - 1) / tileSize),
                      false);
    changed = QRegion(stage.rect());
  }
  const QRect box = changed.boundingRect() & picture.rect();
  // Cleared before drawing, so what is noted from here on belongs to the next call.
  changed = QRegion();
  if (box.isEmpty()) return {};
  rendering = true;
  QPainter painter(&picture);
  // Source mode replaces the old pixels with clear ones; blending a transparent colour over them
  // would leave them as they were.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(box, Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  for (QWidget* widget : WidgetsAbove()) {
    const QRect at = StageRectOf(*widget);
    // The part to redraw, moved into the widget's own coordinates, which render expects for its
    // source region.
    const QRect part = (box & at).translated(-at.topLeft());
    if (part.isEmpty()) continue;
    // A widget's background only where it fills it itself: a see-through one lets the screens show.
    widget->render(&painter, at.topLeft() + part.topLeft(), QRegion(part), QWidget::DrawChildren);
  }
  painter.end();
  rendering = false;
  const int columns = (picture.width() + tileSize - 1) / tileSize;
  for (int row = box.top() / tileSize; row <= box.bottom() / tileSize; ++row) {
    for (int column = box.left() / tileSize; column <= box.right() / tileSize; ++column) {
      const QRect tile = QRect(column * tileSize, row * tileSize, tileSize, tileSize) & picture.rect();
      drawnTiles[static_cast<std::size_t>(row * columns + column)] = TileHasPixels(picture, tile);
    }
  }
  FindDrawnParts();
  return box;
}

bool StageOverlays::eventFilter(QObject* watched, QEvent* event) {
  // While Render runs, the paint events it causes are ignored; otherwise each rendering would mark
  // its own area as changed and ask for another. Every path returns false, so the widgets still
  // get their events.
  if (event->type() != QEvent::Paint || rendering) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // The stage's own paint events count: it is painted under a widget over it that changed or went.
  if (!widget || stage.isAncestorOf(widget) || widget->window() != stage.window()) return false;
  const QRect at = StageRectOf(*widget);
  const QRegion painted = static_cast<QPaintEvent*>(event)->region().translated(at.topLeft()) & stage.rect();
  if (painted.isEmpty()) return false;
  changed += painted;
  if (onChanged) onChanged();
  return false;
}

std::vector<QWidget*> StageOverlays::WidgetsAbove() const {
  std::vector<QWidget*> above;
  const QWidget* node = &stage;
  while (!node->isWindow() && node->parentWidget()) {
    const QObjectList& siblings = node->parentWidget()->children();
    // Qt keeps later siblings stacked above earlier ones, so only those after the node can cover
    // the stage. Climbing a level at a time appends higher layers last, which is the order Render
    // paints them in.
    for (qsizetype index = siblings.indexOf(node) + 1; index < siblings.size(); ++index) {
      auto* sibling = qobject_cast<QWidget*>(siblings[index]);
      if (sibling && !sibling->isWindow() && sibling->isVisible() && StageRectOf(*sibling).intersects(stage.rect())) {
        above.push_back(sibling);
      }
    }
    node = node->parentWidget();
  }
  return above;
}

QRect StageOverlays::StageRectOf(const QWidget& widget) const {
  // Goes through global coordinates because the widget may sit in another branch of the tree than
  // the stage.
  return {widget.mapToGlobal(QPoint(0, 0)) - stage.mapToGlobal(QPoint(0, 0)), widget.size()};
}

// Runs of drawn tiles along each row, so the stage blends as few and as small quads as it can.
void StageOverlays::FindDrawnParts() {
  drawnParts.clear();
  const int columns = (picture.width() + tileSize - 1) / tileSize;
  const int rows = (picture.height() + tileSize - 1) / tileSize;
  for (int row = 0; row < rows; ++row) {
    int start = -1;
    // Runs one column past the end, where drawn is false, so a run reaching the right edge is
    // closed too. With 3 columns and tiles 1 and 2 drawn, the run starts at 1 and closes at 3,
    // giving x 64 and width 128 before clipping.
    for (int column = 0; column <= columns; ++column) {
      const bool drawn = column < columns && drawnTiles[static_cast<std::size_t>(row * columns + column)];
      if (drawn && start < 0) start = column;
      if (!drawn && start >= 0) {
        drawnParts.push_back(
            QRect(start * tileSize, row * tileSize, (column - start) * tileSize, tileSize) & picture.rect());
        start = -1;
      }
    }
  }
}

}  // namespace marvisto
