#pragma once

#include <QWidget>
#include <vector>

#include "platform/ui/FrameDriver.h"
#include "platform/ui/FramePacer.h"
#include "platform/ui/MpvRendererTable.h"
#include "platform/ui/MpvSoftwareRenderer.h"
#include "platform/ui/Stage.h"

class QPainter;

namespace marvisto {

// The stage for runs without GL: the same composition painted with QPainter, mpv pictures
// through mpv's software renderer.
class RasterStage : public QWidget, public Stage {
  Q_OBJECT

 public:
  explicit RasterStage(QWidget* parent = nullptr);

  void Prepare(MediaPlayer& player) override { RendererFor(&player); }
  QWidget& Widget() override { return *this; }
  QImage Grab() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Paint(QPainter& painter, const QSizeF& size, qreal pixelRatio);
  void DrawItem(QPainter& painter, const StageDrawItem& item);
  MpvSoftwareRenderer* RendererFor(MediaPlayer* player);
  std::unique_ptr<MpvSoftwareRenderer> MakeRenderer(MpvPlayer& player);

  // Repaints at the frame rate while shown, so the engine ticks on every frame shown.
  FrameDriver frames;
  MpvRendererTable<MpvSoftwareRenderer> renderers;
  FramePacer pacer;
};

}  // namespace marvisto
