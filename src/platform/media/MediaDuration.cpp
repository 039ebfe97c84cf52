/*
 * Measures a media file's length by loading it into a throwaway mpv instance with picture and
 * sound output set to null, waiting for the load to end and asking for its duration.
 */
#include "platform/media/MediaDuration.h"

#include <mpv/client.h>

#include <cmath>
#include <memory>

#include "platform/media/MediaSourceGate.h"
#include "platform/media/MpvClient.h"

namespace marvisto {

namespace {

// Opening a file takes well under a second; a file that never opens is given up on.
constexpr double openTimeoutSeconds = 10;

// Lets the unique_ptr shut mpv down on whichever return is taken after mpv_create.
struct HandleCloser {
  void operator()(mpv_handle* handle) const { mpv_terminate_destroy(handle); }
};

}  // namespace

std::optional<double> MeasureMediaDurationMs(const std::string& path) {
  if (!MediaSourceGate::Admits(path)) return std::nullopt;
  const std::unique_ptr<mpv_handle, HandleCloser> handle(mpv_create());
  if (!handle) return std::nullopt;
  for (const auto& [name, value] : MpvClient::BaseOptions()) mpv_set_option_string(handle.get(), name.c_str(), value.c_str());
  mpv_set_option_string(handle.get(), "vo", "null");
  mpv_set_option_string(handle.get(), "ao", "null");
  if (mpv_initialize(handle.get()) < 0) return std::nullopt;
  const char* command[] = {"loadfile", path.c_str(), nullptr};
  if (mpv_command(handle.get(), command) < 0) return std::nullopt;
  // Other events, such as the start of loading, are passed over. The timeout covers a single wait,
  // and MPV_EVENT_NONE means it ran out.
  while (true) {
    const mpv_event* event = mpv_wait_event(handle.get(), openTimeoutSeconds);
    if (event->event_id == MPV_EVENT_FILE_LOADED) break;
    if (event->event_id == MPV_EVENT_END_FILE || event->event_id == MPV_EVENT_NONE ||
        event->event_id == MPV_EVENT_SHUTDOWN) {
      return std::nullopt;
    }
  }
  double seconds = 0;
  if (mpv_get_property(handle.get(), "duration", MPV_FORMAT_DOUBLE, &seconds) < 0) return std::nullopt;
  // A length of 12.5 s returns 12500; zero, negative and non-finite lengths count as none.
  if (!std::isfinite(seconds) || seconds <= 0) return std::nullopt;
  return seconds * 1000;
}

}  // namespace marvisto
