/*
 * Finds which sound outputs are present and joins their names into a comma-separated list. Choose
 * asks about the system only through the functions in System, so it works on any description of
 * one; ForPlayers feeds it the real environment and file system and keeps the answer for the
 * process.
 */
#include "platform/media/AudioOutput.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/log/Log.h"

namespace marvisto {
namespace {

std::string RuntimeFolder(const AudioOutput::System& system) {
  const std::string folder = system.variable("XDG_RUNTIME_DIR");
  // Without the variable, user 1000 gets "/run/user/1000".
  return folder.empty() ? "/run/user/" + std::to_string(system.userId) : folder;
}

bool PipeWireRuns(const AudioOutput::System& system) {
  // A remote named in the environment counts as running without a look for its socket, as do the
  // server variables for Pulse and JACK below.
  if (!system.variable("PIPEWIRE_REMOTE").empty()) return true;
  std::string folder = system.variable("PIPEWIRE_RUNTIME_DIR");
  // PipeWire's own folder variable takes precedence over the general runtime folder.
  if (folder.empty()) folder = RuntimeFolder(system);
  return system.exists(folder + "/pipewire-0");
}

bool PulseRuns(const AudioOutput::System& system) {
  return !system.variable("PULSE_SERVER").empty() || system.exists(RuntimeFolder(system) + "/pulse/native");
}

// A playback device node: pcmC<card>D<device>p.
bool SoundCardPresent(const AudioOutput::System& system) {
  for (const std::string& name : system.names("/dev/snd")) {
    // "pcmC0D0p" matches, while the capture node "pcmC0D0c" does not.
    if (name.starts_with("pcmC") && name.ends_with("p")) return true;
  }
  return false;
}

// A JACK server keeps its shared-memory files for the user while it runs.
bool JackRuns(const AudioOutput::System& system) {
  if (!system.variable("JACK_DEFAULT_SERVER").empty()) return true;
  const std::string user = std::to_string(system.userId);
  return system.exists("/dev/shm/jack-" + user) || system.exists("/dev/shm/jack_default_" + user + "_0");
}

AudioOutput::System ThisSystem() {
  return {.variable =
              [](const char* name) {
                const char* value = std::getenv(name);
                // getenv returns null for an unset variable, and a std::string must not be built
                // from null.
                return std::string(value ? value : "");
              },
          .exists =
              [](const std::string& path) {
                std::error_code error;
                return std::filesystem::exists(path, error);
              },
          .names =
              [](const std::string& folder) {
                std::vector<std::string> names;
                std::error_code error;
                // With the error code, a folder that cannot be opened gives an empty loop instead
                // of an exception, so a system without /dev/snd simply has no card.
                for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
                  names.push_back(entry.path().filename().string());
                }
                return names;
              },
          .userId = static_cast<unsigned>(getuid())};
}

}  // namespace

std::string AudioOutput::Choose(const System& system) {
  std::string list;
  // Each name brings its own comma, so the closing "null" always fits: PipeWire and a sound card
  // give "pipewire,alsa,null", nothing found gives "null".
  const auto add = [&list](const char* name) { list += std::string(name) + ","; };
  if (PipeWireRuns(system)) add("pipewire");
  if (PulseRuns(system)) add("pulse");
  if (SoundCardPresent(system)) add("alsa");
  if (JackRuns(system)) add("jack");
  return list + "null";
}

const std::string& AudioOutput::ForPlayers() {
  // The static runs its initialiser once, even with several threads calling, so the message is
  // logged once and later changes to the environment have no effect.
  static const std::string chosen = [] {
    std::string list = Choose(ThisSystem());
    Log::Message("Sound goes to: " + list);
    return list;
  }();
  return chosen;
}

}  // namespace marvisto
