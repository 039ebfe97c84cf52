/*
 * Paints the stage's composition with QPainter, on screen from paintEvent or into an image from
 * Grab, both through Paint. Paint composes the items, has the pacer render the mpv pictures, draws
 * the items in order and then notes which players have a picture. Repaints are asked for by the
 * frame driver while the widget is shown, and by a renderer's update.
 */
#include "platform/ui/RasterStage.h"

#include <QPainter>
#include <algorithm>

#include "platform/ui/StageImagePainter.h"

namespace marvisto {
namespace {

void DrawImage(QPainter& painter, const StageDrawItem& item, const QImage& image) {
  StageImagePainter::Draw(painter, item.target, item.source, item.mirrored, image);
}

}  // namespace

RasterStage::RasterStage(QWidget* parent)
    : QWidget(parent),
      frames([this] { update(); }),
      renderers([this](MpvPlayer& player) { return MakeRenderer(player); }, [](const auto& teardown) { teardown(); }) {
  // Paint fills the whole area, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage RasterStage::Grab() {
  const qreal pixelRatio = devicePixelRatioF();
  // Allocated in device pixels but painted in widget units: at a ratio of 2, an 800x600 widget
  // gives a 1600x1200 image.
  QImage image(size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(pixelRatio);
  QPainter painter(&image);
  Paint(painter, size(), pixelRatio);
  return image;
}

void RasterStage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Paint(painter, size(), devicePixelRatioF());
  painter.end();
  // Listeners may change widgets: let them run after painting, not inside it.
  QMetaObject::invokeMethod(
      this,
      [this] {
        onFrameSwapped.Invoke();
        onFrame.Invoke();
      },
      Qt::QueuedConnection);
}

void RasterStage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  frames.Start();
}

void RasterStage::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  frames.Stop();
}

void RasterStage::Paint(QPainter& painter, const QSizeF& size, qreal pixelRatio) {
  painter.fillRect(QRectF(QPointF(), size), Qt::black);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const std::vector<StageDrawItem> items = composition.Compose(size);
  pacer.RenderStage<MpvSoftwareRenderer>(items, pixelRatio, renderers,
                                          [this](MediaPlayer* player) { return RendererFor(player); });
  for (const StageDrawItem& item : items) DrawItem(painter, item);
  NotePictured(items, [this](MediaPlayer& player) {
    const MpvSoftwareRenderer* renderer = RendererFor(&player);
    return renderer && renderer->HasFrame();
  });
}

void RasterStage::DrawItem(QPainter& painter, const StageDrawItem& item) {
  painter.setOpacity(item.alpha);
  if (item.still) {
    DrawImage(painter, item, *item.still);
    return;
  }
  const MpvSoftwareRenderer* renderer = RendererFor(item.player);
  if (!renderer) {
    painter.fillRect(item.target, QColor(noPictureColour));
    return;
  }
  DrawImage(painter, item, renderer->Picture());
}

// Null for no player, for one that is not an MpvPlayer and for one mpv refused; DrawItem then
// fills the target with noPictureColour.
MpvSoftwareRenderer* RasterStage::RendererFor(MediaPlayer* player) {
  auto* mpvPlayer = dynamic_cast<MpvPlayer*>(player);
  return mpvPlayer ? renderers.Obtain(*mpvPlayer) : nullptr;
}

std::unique_ptr<MpvSoftwareRenderer> RasterStage::MakeRenderer(MpvPlayer& player) {
  return std::make_unique<MpvSoftwareRenderer>(player, [this] {
    // mpv calls this on its own threads, so the repaint is queued to the widget's thread; Qt drops
    // it if the stage is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { update(); }, Qt::QueuedConnection);
  });
}

}  // namespace marvisto
