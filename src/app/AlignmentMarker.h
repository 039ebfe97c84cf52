#pragma once

#include <QWidget>

namespace marvisto {

class CanvasScaler;
class RectTransform;
class Stage;
class VideoAlignmentTool;

// The marker the user drags onto the top and bottom of each person while aligning: drawn where the
// alignment tool's marker is, moved by the pointer.
class AlignmentMarker : public QWidget {
  Q_OBJECT

 public:
  AlignmentMarker(RectTransform& marker, Stage& stage, const CanvasScaler& mainCanvas, QWidget* parent);

  void SetTool(VideoAlignmentTool* value) { tool = value; }
  // A mark already placed: drawn dimmer, and the pointer passes through it.
  void ShowAsPlaced();
  // Follows the marker's place and visibility; once a frame.
  void Follow();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // A pointer position in layout units, y up; only its changes matter.
  QPointF LayoutPoint(const QPointF& globalPosition) const;

  RectTransform& marker;
  Stage& stage;
  const CanvasScaler& mainCanvas;
  VideoAlignmentTool* tool = nullptr;
  bool placed = false;
};

}  // namespace marvisto
