#pragma once

#include <QOpenGLFramebufferObject>
#include <QSize>
#include <functional>
#include <memory>

#include "platform/media/MpvPlayer.h"
#include "platform/ui/MpvRenderContext.h"

namespace marvisto {

// A player's picture through mpv's OpenGL renderer, into a framebuffer of its own (rows bottom
// first, as GL has them) that the stage copies or draws as a texture. Made, used and destroyed with the stage's GL context current.
class MpvGlRenderer {
 public:
  MpvGlRenderer(MpvPlayer& player, std::function<void()> onUpdate);
  ~MpvGlRenderer();
  MpvGlRenderer(const MpvGlRenderer&) = delete;
  MpvGlRenderer& operator=(const MpvGlRenderer&) = delete;

  // The picture at this size: a new frame when one waits (unless held back), the last one again
  // when the size changed.
  GLuint Render(QSize size, bool takeWaiting = true);
  GLuint Texture() const { return framebuffer->texture(); }
  GLuint Framebuffer() const { return framebuffer->handle(); }
  QSize PictureSize() const { return framebuffer->size(); }
  // Whether a frame has been rendered since the renderer was made, not only the empty framebuffer.
  bool HasFrame() const { return hasFrame; }
  // Takes a waiting frame at the last size, so a player that is not drawn never stalls.
  void Refresh() { Render(framebuffer->size()); }
  // Takes a waiting frame without drawing it, the framebuffer keeping the last one, and reports it
  // swapped at once: mpv's output, which waits for both, moves on.
  void Discard();
  void ReportSwap() { context.ReportSwap(); }
  QSize VideoSize() const { return player.VideoSize(); }
  const MpvPlayer& Player() const { return player; }
  MpvPlayer& Player() { return player; }
  // Whether a new frame waits since the last render; asking also runs what mpv queued for this thread.
  bool HasWaitingFrame() { return context.HasNewFrame(); }
  std::optional<std::int64_t> WaitingFrameDueUs() { return context.WaitingFrameDueUs(); }
  std::int64_t NowUs() const { return context.NowUs(); }

 private:
  MpvPlayer& player;
  MpvRenderContext context;
  std::unique_ptr<QOpenGLFramebufferObject> framebuffer;
  bool hasFrame = false;
};

}  // namespace marvisto
