/*
 * Holds one mpv render context from creation to free and turns mpv's C calls into frame queries,
 * renders and swap reports. mpv signals through the static Updated, which recovers the object from
 * its void pointer and calls onUpdate. The owner then asks HasNewFrame and either renders the
 * frame or skips it.
 */
#include "platform/ui/MpvRenderContext.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace marvisto {

MpvRenderContext::MpvRenderContext(mpv_handle* handle, mpv_render_param* params, std::function<void()> onUpdate)
    : handle(handle), onUpdate(std::move(onUpdate)) {
  // A refusal throws before the callback is set, and the destructor does not run for a half-built
  // object.
  const int result = mpv_render_context_create(&context, handle, params);
  if (result < 0) throw std::runtime_error(std::string("mpv render context: ") + mpv_error_string(result));
  mpv_render_context_set_update_callback(context, &MpvRenderContext::Updated, this);
}

MpvRenderContext::~MpvRenderContext() {
  // Clearing the callback waits for one in flight, so none reaches a freed context.
  mpv_render_context_set_update_callback(context, nullptr, nullptr);
  mpv_render_context_free(context);
}

bool MpvRenderContext::HasNewFrame() { return (mpv_render_context_update(context) & MPV_RENDER_UPDATE_FRAME) != 0; }

std::optional<std::int64_t> MpvRenderContext::WaitingFrameDueUs() {
  mpv_render_frame_info info{};
  mpv_render_param param{MPV_RENDER_PARAM_NEXT_FRAME_INFO, &info};
  if (mpv_render_context_get_info(context, param) < 0) return std::nullopt;
  // The call can succeed with no frame queued, so the flag decides whether one waits.
  if ((info.flags & MPV_RENDER_FRAME_INFO_PRESENT) == 0) return std::nullopt;
  if ((info.flags & MPV_RENDER_FRAME_INFO_REDRAW) != 0) return 0;
  return info.target_time;
}

std::int64_t MpvRenderContext::NowUs() const { return mpv_get_time_us(handle); }

void MpvRenderContext::Render(mpv_render_param* params) { mpv_render_context_render(context, params); }

bool MpvRenderContext::SkipWaitingFrame() {
  if (!HasNewFrame()) return false;
  int skip = 1;
  // Several players share this thread: never wait for a frame's display time.
  int block = 0;
  mpv_render_param params[] = {{MPV_RENDER_PARAM_SKIP_RENDERING, &skip},
                               {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  // With the skip flag mpv consumes the frame without drawing, so the list names no target.
  Render(params);
  return true;
}

void MpvRenderContext::ReportSwap() { mpv_render_context_report_swap(context); }

void MpvRenderContext::Updated(void* self) { static_cast<MpvRenderContext*>(self)->onUpdate(); }

}  // namespace marvisto
