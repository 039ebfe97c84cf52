#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace marvisto {

// The one check every source from outside passes before a player, a probe or the export sees it
// (presentations, the command line, fields, drops, file choosers). Players read "av://...",
// "fd://0", a leading "--" or a relative "av:/..." as protocols, filter graphs or options; they are
// given only the absolute path of an existing regular file, which they read as a file, or an
// http(s) address. Live devices are opened by the platform from its own list, never through this.
class MediaSourceGate {
 public:
  // The FFmpeg protocols an admitted medium may reach through its contents (playlists, segments):
  // files and the web, never pipes, descriptors, memory or generated inputs.
  static constexpr const char* protocolWhitelist = "file,http,https,tls,tcp";

  // Why the source is not let through, for the log; none when it may be opened.
  static std::optional<std::string> Refusal(std::string_view source);
  static bool Admits(std::string_view source) { return !Refusal(source); }
  // An http:// or https:// address with a host and nothing a player could split it at.
  static bool IsWebAddress(std::string_view source);
};

}  // namespace marvisto
