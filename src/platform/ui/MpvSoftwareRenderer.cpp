#include "platform/ui/MpvSoftwareRenderer.h"

#include <mpv/render.h>

#include <cstring>

namespace marvisto {
namespace {

// mpv's converters take their fast paths only with 64-byte aligned rows and pointer.
constexpr std::size_t alignment = 64;

// Not yet drawn: the smallest useful target until a display asks for a size.
const QSize idleSize(64, 36);

std::size_t StrideFor(int width) {
  const std::size_t bytes = static_cast<std::size_t>(width) * 4;
  return (bytes + alignment - 1) / alignment * alignment;
}

mpv_render_param* SoftwareParams() {
  static char apiType[] = MPV_RENDER_API_TYPE_SW;
  static mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, apiType}, {MPV_RENDER_PARAM_INVALID, nullptr}};
  return params;
}

}  // namespace

MpvSoftwareRenderer::MpvSoftwareRenderer(MpvPlayer& player, std::function<void()> onUpdate)
    : player(player), context(player.Handle(), SoftwareParams(), std::move(onUpdate)) {
  Allocate(idleSize);
  player.SetRendererAttached(true);
}

MpvSoftwareRenderer::~MpvSoftwareRenderer() { player.SetRendererAttached(false); }

const QImage& MpvSoftwareRenderer::Render(QSize size, bool takeWaiting) {
  const bool resized = !size.isEmpty() && size != picture.size();
  if (resized) Allocate(size);
  // Always asked: it also runs what mpv queued for this thread.
  const bool waiting = context.HasNewFrame();
  if (!resized && (!takeWaiting || !waiting)) return picture;
  int surfaceSize[2] = {picture.width(), picture.height()};
  // "bgra" rather than "bgr0": the latter leaves the alpha byte undefined.
  char format[] = "bgra";
  std::size_t stride = static_cast<std::size_t>(picture.bytesPerLine());
  // Several players share this thread: never wait for a frame's display time.
  int block = 0;
  mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, surfaceSize},
                               {MPV_RENDER_PARAM_SW_FORMAT, format},
                               {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                               {MPV_RENDER_PARAM_SW_POINTER, buffer.get()},
                               {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  context.Render(params);
  hasFrame = hasFrame || (waiting && takeWaiting);
  return picture;
}

void MpvSoftwareRenderer::Discard() { context.SkipWaitingFrame(); }

void MpvSoftwareRenderer::Allocate(QSize size) {
  const std::size_t stride = StrideFor(size.width());
  const std::size_t bytes = stride * static_cast<std::size_t>(size.height());
  buffer.reset(static_cast<unsigned char*>(std::aligned_alloc(alignment, bytes)));
  std::memset(buffer.get(), 0, bytes);
  // bgra bytes are one native 32-bit ARGB word on little-endian machines.
  picture = QImage(buffer.get(), size.width(), size.height(), static_cast<qsizetype>(stride),
                   QImage::Format_ARGB32_Premultiplied);
}

}  // namespace marvisto
