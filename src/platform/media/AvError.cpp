#include "platform/media/AvError.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace marvisto {

std::string AvErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

void QuietMediaLog() { av_log_set_level(AV_LOG_QUIET); }

std::string AvUrlOf(const std::string& pathOrUrl) {
  if (pathOrUrl.starts_with("http://") || pathOrUrl.starts_with("https://")) return pathOrUrl;
  // A file named "pipe:3" or "concat:a|b" must be read as that file.
  return "file:" + pathOrUrl;
}

}  // namespace marvisto
