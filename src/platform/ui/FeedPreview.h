#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>
#include <memory>

#include "platform/engine/Event.h"
#include "platform/media/MediaPlayer.h"

namespace marvisto {

class MpvSoftwareRenderer;
class VideoTexture;

// A texture's picture in a small widget of its own, away from the stage: a live feed's frames as
// they come, or a still. The feed stays its owner's; a feed whose device fails is stopped and
// released here, so a broken camera is never held open.
class FeedPreview : public QWidget {
  Q_OBJECT

 public:
  explicit FeedPreview(QWidget* parent = nullptr);
  ~FeedPreview() override;

  // A live feed must be given before it is started: its picture is lost for media opened first.
  // Null shows nothing.
  void SetTexture(VideoTexture* texture);
  VideoTexture* Texture() const { return texture; }

  void SetMirrored(bool value);
  bool Mirrored() const { return mirrored; }

  // The picture's own size; empty until a live feed's first frame.
  QSize NativeSize() const;
  // The picture as it was last drawn, unmirrored; null before the first frame.
  QImage Picture() const;

 signals:
  // A feed's frames, or a still, told the picture's own size.
  void NativeSizeKnown();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Detach();
  void OnPlayerEvent(MediaPlayerEvent event, int errorCode);
  void TakeFrame();

  VideoTexture* texture = nullptr;
  MediaPlayer* player = nullptr;
  std::unique_ptr<MpvSoftwareRenderer> renderer;
  engine::ListenerId eventsListener = 0;
  engine::ListenerId destroyingListener = 0;
  QSize toldSize;
  bool mirrored = false;
};

}  // namespace marvisto
