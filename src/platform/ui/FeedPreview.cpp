/*
 * Shows a texture's still, or the frames mpv renders in software for its live feed. SetTexture
 * hooks up the feed; each mpv update then queues TakeFrame, which renders a frame and asks for a
 * repaint, and paintEvent draws the renderer's latest picture. Detach undoes the hooks for the
 * destructor, a change of texture and a failed device alike.
 */
#include "platform/ui/FeedPreview.h"

#include <QPainter>
#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/media/MpvPlayer.h"
#include "platform/ui/MpvSoftwareRenderer.h"
#include "platform/ui/StageImagePainter.h"
#include "platform/ui/VideoTexture.h"

namespace marvisto {
namespace {

const QColor noPictureColour(48, 48, 48);

}  // namespace

// Qt no longer clears the background before a paint, so paintEvent has to fill the widget even
// when there is no picture.
FeedPreview::FeedPreview(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

FeedPreview::~FeedPreview() { Detach(); }

void FeedPreview::SetTexture(VideoTexture* value) {
  if (value == texture) return;
  Detach();
  texture = value;
  update();
  if (!texture) return;
  if (!texture->Still().isNull()) {
    emit NativeSizeKnown();
    return;
  }
  player = texture->Feed();
  if (!player) return;
  eventsListener = player->GetEvents().AddListener(
      [this](MediaPlayer&, MediaPlayerEvent event, int errorCode) { OnPlayerEvent(event, errorCode); });
  auto* mpvPlayer = dynamic_cast<MpvPlayer*>(player);
  // Another kind of player is still listened to for failures, but gets no renderer, so the plain
  // grey shows.
  if (!mpvPlayer) return;
  // The render context must go before the handle it was made on.
  destroyingListener = mpvPlayer->onDestroying.AddListener([this] {
    renderer.reset();
    // With no player left, a later Detach does not reach for listeners on the destroyed one.
    player = nullptr;
    texture = nullptr;
  });
  try {
    // mpv raises updates on its own threads: only queue the frame to this one.
    renderer = std::make_unique<MpvSoftwareRenderer>(*mpvPlayer, [this] {
      QMetaObject::invokeMethod(this, [this] { TakeFrame(); }, Qt::QueuedConnection);
    });
  } catch (const std::runtime_error& error) {
    Log::Error(error.what());
  }
}

void FeedPreview::SetMirrored(bool value) {
  mirrored = value;
  update();
}

QSize FeedPreview::NativeSize() const {
  if (!texture) return {};
  if (!texture->Still().isNull()) return texture->Still().size();
  return renderer ? renderer->VideoSize() : QSize();
}

QImage FeedPreview::Picture() const {
  if (!texture) return {};
  if (!texture->Still().isNull()) return texture->Still();
  // The copy has pixels of its own, which later frames cannot change.
  return renderer ? renderer->Picture().copy() : QImage();
}

void FeedPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QImage picture = texture && !texture->Still().isNull() ? texture->Still()
                         : renderer                           ? renderer->Picture()
                                                              : QImage();
  if (picture.isNull()) {
    painter.fillRect(rect(), noPictureColour);
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  StageImagePainter::Draw(painter, rect(), QRectF(0, 0, 1, 1), mirrored, picture);
}

void FeedPreview::Detach() {
  if (player) {
    player->GetEvents().RemoveListener(eventsListener);
    if (auto* mpvPlayer = dynamic_cast<MpvPlayer*>(player)) mpvPlayer->onDestroying.RemoveListener(destroyingListener);
  }
  renderer.reset();
  player = nullptr;
  texture = nullptr;
  // Forgotten so that a next feed of the same size is announced again.
  toldSize = QSize();
}

void FeedPreview::OnPlayerEvent(MediaPlayerEvent event, int errorCode) {
  // Closing without an error is an ordinary stop and leaves the preview attached.
  if (event != MediaPlayerEvent::Closing || errorCode == MediaError::none) return;
  // Detach clears the member, and goes first so that events raised by Stop do not come back here.
  VideoTexture* failed = texture;
  Detach();
  failed->Stop();
  failed->Release();
  update();
}

void FeedPreview::TakeFrame() {
  // A queued call may arrive after Detach has dropped the renderer.
  if (!renderer) return;
  // Drawn at the widget's own pixels; a hidden preview still takes its frames so the feed never stalls.
  const QSize target = isVisible() && !size().isEmpty() ? size() * devicePixelRatioF() : renderer->Picture().size();
  renderer->Render(target);
  update();
  // The player learns the size from a property that may come after the first frames.
  if (renderer->VideoSize().isEmpty() || renderer->VideoSize() == toldSize) return;
  toldSize = renderer->VideoSize();
  emit NativeSizeKnown();
}

}  // namespace marvisto
