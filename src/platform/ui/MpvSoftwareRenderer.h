#pragma once

#include <QImage>
#include <QSize>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/media/MpvPlayer.h"
#include "platform/ui/MpvRenderContext.h"

namespace marvisto {

// A player's picture through mpv's software renderer, into an image of our own.
class MpvSoftwareRenderer {
 public:
  MpvSoftwareRenderer(MpvPlayer& player, std::function<void()> onUpdate);
  ~MpvSoftwareRenderer();
  MpvSoftwareRenderer(const MpvSoftwareRenderer&) = delete;
  MpvSoftwareRenderer& operator=(const MpvSoftwareRenderer&) = delete;

  // The picture at this size: a new frame when one waits (unless held back), the last one again
  // when the size changed.
  const QImage& Render(QSize size, bool takeWaiting = true);
  const QImage& Picture() const { return picture; }
  // Whether a frame has been rendered since the renderer was made, not only the empty picture.
  bool HasFrame() const { return hasFrame; }
  // Takes a waiting frame at the last size, so a player that is not drawn never stalls.
  void Refresh() { Render(picture.size()); }
  // Takes a waiting frame without drawing it: the picture keeps the last one.
  void Discard();
  QSize VideoSize() const { return player.VideoSize(); }
  const MpvPlayer& Player() const { return player; }
  MpvPlayer& Player() { return player; }
  std::optional<std::int64_t> WaitingFrameDueUs() { return context.WaitingFrameDueUs(); }
  std::int64_t NowUs() const { return context.NowUs(); }

 private:
  struct FreeBuffer {
    void operator()(unsigned char* data) const { std::free(data); }
  };

  void Allocate(QSize size);

  MpvPlayer& player;
  MpvRenderContext context;
  std::unique_ptr<unsigned char, FreeBuffer> buffer;
  QImage picture;
  bool hasFrame = false;
};

}  // namespace marvisto
