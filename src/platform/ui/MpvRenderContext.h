#pragma once

#include <QSize>
#include <cstdint>
#include <functional>
#include <optional>

struct mpv_handle;
struct mpv_render_context;
struct mpv_render_param;

namespace marvisto {

// One player's mpv render context, whichever kind of renderer it feeds. mpv raises the update on
// its own threads, so `onUpdate` may only queue work to the main thread.
class MpvRenderContext {
 public:
  // Throws std::runtime_error when mpv refuses the context.
  MpvRenderContext(mpv_handle* handle, mpv_render_param* params, std::function<void()> onUpdate);
  ~MpvRenderContext();
  MpvRenderContext(const MpvRenderContext&) = delete;
  MpvRenderContext& operator=(const MpvRenderContext&) = delete;

  // Whether a new frame waits since the last render.
  bool HasNewFrame();
  // When the waiting frame is due, on mpv's clock (NowUs); 0 for a frame due at once (a redraw,
  // a paused picture), none when no frame waits.
  std::optional<std::int64_t> WaitingFrameDueUs();
  std::int64_t NowUs() const;
  void Render(mpv_render_param* params);
  // Takes the waiting frame, if any, without drawing it; mpv counts it as shown. True when one waited.
  bool SkipWaitingFrame();
  void ReportSwap();

 private:
  static void Updated(void* self);

  mpv_handle* handle = nullptr;
  mpv_render_context* context = nullptr;
  std::function<void()> onUpdate;
};

}  // namespace marvisto
