#include "platform/media/MediaSourceGate.h"

#include <sys/stat.h>

#include <algorithm>

namespace marvisto {
namespace {

bool HasControlCharacters(std::string_view text) {
  return std::ranges::any_of(text, [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

std::optional<std::string_view> AfterScheme(std::string_view source) {
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (source.starts_with(scheme)) return source.substr(scheme.size());
  }
  return std::nullopt;
}

}  // namespace

bool MediaSourceGate::IsWebAddress(std::string_view source) {
  const std::optional<std::string_view> rest = AfterScheme(source);
  if (!rest || rest->empty() || rest->front() == '/') return false;
  return !HasControlCharacters(source) && source.find(' ') == std::string_view::npos;
}

std::optional<std::string> MediaSourceGate::Refusal(std::string_view source) {
  if (AfterScheme(source)) {
    if (IsWebAddress(source)) return std::nullopt;
    return "not a valid web address";
  }
  if (source.empty()) return "no path";
  if (HasControlCharacters(source)) return "the path holds control characters";
  // Only a path from the root is read as a file by every player, whatever ":" or "//" it holds.
  if (source.front() != '/') return "not an absolute path or a web address";
  struct stat status {};
  // Follows links: a link to a device or a pipe is that device or pipe.
  if (::stat(std::string(source).c_str(), &status) != 0) return "no such file";
  if (!S_ISREG(status.st_mode)) return "not a regular file";
  return std::nullopt;
}

}  // namespace marvisto
