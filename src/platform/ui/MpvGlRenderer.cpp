#include "platform/ui/MpvGlRenderer.h"

#include <mpv/client.h>
#include <mpv/render.h>
#include <mpv/render_gl.h>

#include <QGuiApplication>
#include <QOpenGLContext>

namespace marvisto {
namespace {

// Not yet drawn: the smallest useful target until a display asks for a size.
const QSize idleSize(64, 36);

void* ProcAddress(void*, const char* name) {
  return reinterpret_cast<void*>(QOpenGLContext::currentContext()->getProcAddress(name));
}

// The X display lets mpv load the hardware decoders' interops that need one; elsewhere only those
// that need nothing but the GL context load, or none, and mpv decodes in software.
void* X11Display() {
#if QT_CONFIG(xcb)
  if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) return x11->display();
#endif
  return nullptr;
}

mpv_render_param* GlParams() {
  static char apiType[] = MPV_RENDER_API_TYPE_OPENGL;
  static mpv_opengl_init_params init{&ProcAddress, nullptr};
  static mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, apiType},
                                      {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &init},
                                      {MPV_RENDER_PARAM_INVALID, nullptr},
                                      {MPV_RENDER_PARAM_INVALID, nullptr}};
  if (void* display = X11Display()) params[2] = {MPV_RENDER_PARAM_X11_DISPLAY, display};
  return params;
}

}  // namespace

MpvGlRenderer::MpvGlRenderer(MpvPlayer& player, std::function<void()> onUpdate)
    : player(player),
      context(player.Handle(), GlParams(), std::move(onUpdate)),
      framebuffer(std::make_unique<QOpenGLFramebufferObject>(idleSize)) {
  // A player that kept playing while it had no render context has the null output; back on the
  // render API, mpv builds its output on this context.
  player.SetRendererAttached(true);
}

MpvGlRenderer::~MpvGlRenderer() {
  // Without an output mpv would end the media; the null output keeps it playing until a new render
  // context takes over.
  player.SetRendererAttached(false);
}

GLuint MpvGlRenderer::Render(QSize size, bool takeWaiting) {
  const bool resized = !size.isEmpty() && size != framebuffer->size();
  if (resized) framebuffer = std::make_unique<QOpenGLFramebufferObject>(size);
  // Always asked: it also runs what mpv queued for this thread.
  const bool waiting = context.HasNewFrame();
  if (!resized && (!takeWaiting || !waiting)) return Texture();
  mpv_opengl_fbo target{static_cast<int>(framebuffer->handle()), framebuffer->width(), framebuffer->height(), 0};
  // Several players share this thread: never wait for a frame's display time.
  int block = 0;
  // Rows as GL's own framebuffers have them, so the stage can copy the picture as it is.
  int flip = 1;
  mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &target},
                               {MPV_RENDER_PARAM_FLIP_Y, &flip},
                               {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  context.Render(params);
  hasFrame = hasFrame || (waiting && takeWaiting);
  return Texture();
}

void MpvGlRenderer::Discard() {
  // Reported at once, so mpv's output thread does not wait for a swap that shows nothing new.
  if (context.SkipWaitingFrame()) context.ReportSwap();
}

}  // namespace marvisto
