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
  std::vector<const MpvSoftwareRenderer*> drawn;
  for (const StageDrawItem& item : composition.Compose(size)) DrawItem(painter, item, pixelRatio, drawn);
  renderers.ForEach([&drawn](const MpvPlayer&, MpvSoftwareRenderer& renderer) {
    if (std::ranges::find(drawn, &renderer) == drawn.end()) renderer.Refresh();
  });
}

void RasterStage::DrawItem(QPainter& painter, const StageDrawItem& item, qreal pixelRatio,
                           std::vector<const MpvSoftwareRenderer*>& drawn) {
  painter.setOpacity(item.alpha);
  if (item.still) {
    DrawImage(painter, item, *item.still);
    return;
  }
  MpvSoftwareRenderer* renderer = RendererFor(item.player);
  if (!renderer) {
    painter.fillRect(item.target, QColor(noPictureColour));
    return;
  }
  const QSize renderSize = StageComposition::RenderSize(item.displaySize * pixelRatio, renderer->VideoSize());
  // A player on two displays is rendered once, at the size of the first.
  const bool rendered = std::ranges::find(drawn, renderer) != drawn.end();
  DrawImage(painter, item, rendered ? renderer->Picture() : renderer->Render(renderSize));
  drawn.push_back(renderer);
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
