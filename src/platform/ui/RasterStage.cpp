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
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage RasterStage::Grab() {
  const qreal pixelRatio = devicePixelRatioF();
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
      this, [this] { onFrameSwapped.Invoke(); }, Qt::QueuedConnection);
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
  RenderPictures(items, pixelRatio);
  for (const StageDrawItem& item : items) DrawItem(painter, item);
}

// Players are rendered once per picture, at the size of their first display; those on no display
// still take their frames.
void RasterStage::RenderPictures(const std::vector<StageDrawItem>& items, qreal pixelRatio) {
  std::vector<FramePacer::Job<MpvSoftwareRenderer>> jobs;
  for (const StageDrawItem& item : items) {
    MpvSoftwareRenderer* renderer = item.still ? nullptr : RendererFor(item.player);
    if (!renderer || std::ranges::any_of(jobs, [renderer](const auto& job) { return job.renderer == renderer; })) continue;
    jobs.push_back({renderer, StageComposition::RenderSize(item.displaySize * pixelRatio, renderer->VideoSize())});
  }
  pacer.RenderPicture(jobs, [](MpvSoftwareRenderer& renderer, QSize renderSize, bool take) {
    renderer.Render(renderSize, take);
  });
  renderers.ForEach([&jobs](const MpvPlayer&, MpvSoftwareRenderer& renderer) {
    if (std::ranges::none_of(jobs, [&renderer](const auto& job) { return job.renderer == &renderer; })) renderer.Refresh();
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

MpvSoftwareRenderer* RasterStage::RendererFor(MediaPlayer* player) {
  auto* mpvPlayer = dynamic_cast<MpvPlayer*>(player);
  return mpvPlayer ? renderers.Obtain(*mpvPlayer) : nullptr;
}

std::unique_ptr<MpvSoftwareRenderer> RasterStage::MakeRenderer(MpvPlayer& player) {
  return std::make_unique<MpvSoftwareRenderer>(player, [this] {
    QMetaObject::invokeMethod(
        this, [this] { update(); }, Qt::QueuedConnection);
  });
}

}  // namespace marvisto
