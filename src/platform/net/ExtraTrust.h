#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace marvisto {

// Certificate authorities trusted for https besides the system's: the environment variable
// MARVISTO_EXTRA_TRUSTED_CA_FILE names a PEM file of them, as the test command does for its
// loopback service. It widens whom https trusts, so a warning is logged whenever it is in force.
class ExtraTrust {
 public:
  static constexpr const char* variable = "MARVISTO_EXTRA_TRUSTED_CA_FILE";

  // Logs the warning, once per file and process.
  static void Warn(const std::filesystem::path& caFile);
  // The file the process environment names, with the warning; none when unset or empty.
  static std::optional<std::filesystem::path> FromEnvironment();
  // For players and FFmpeg, which take one file that replaces the system store: the system's
  // authorities and the extra ones together. None while no extra file is in force: they then use
  // the system store itself.
  static std::optional<std::string> MediaCaFile();
};

}  // namespace marvisto
