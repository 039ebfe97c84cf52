#pragma once

#include <stdexcept>
#include <string>

namespace marvisto {

// FFmpeg's text for one of its error codes.
std::string AvErrorText(int code);

// A medium that cannot be read or written, named with the reason.
class MediaFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// FFmpeg's own log lines are not for users: errors reach them through exceptions.
void QuietMediaLog();

// Opens a local path as a file, never as one of FFmpeg's protocols; http(s) links stay links.
std::string AvUrlOf(const std::string& pathOrUrl);

}  // namespace marvisto
