#pragma once

#include <functional>
#include <string>
#include <vector>

namespace marvisto {

// The sound outputs to hand every player, found once per process from what the desktop runs. Each
// player trying the whole list on its own opens several sound servers at once, and one of them
// (JACK) can deadlock a process that does so; only outputs whose server or device is there are
// listed, ending with the silent one that keeps the clock.
class AudioOutput {
 public:
  // What the choice looks at: an environment variable (empty when unset), whether a file exists and
  // the names in a folder.
  struct System {
    std::function<std::string(const char* name)> variable;
    std::function<bool(const std::string& path)> exists;
    std::function<std::vector<std::string>(const std::string& folder)> names;
    unsigned userId = 0;
  };

  // The `ao` list for the players of this process; the first call decides.
  static const std::string& ForPlayers();
  // The list for a given system, in mpv's own order of preference.
  static std::string Choose(const System& system);
};

}  // namespace marvisto
