/*
 * Feeds AudioOutput::Choose a made-up system and checks the comma-separated list of outputs it
 * returns. Each Case is turned by SystemOf into the lookups Choose makes: variables, file
 * existence, folder contents and user id. No real sound server or device is consulted, so the
 * results don't depend on the machine.
 */
#include "platform/media/AudioOutput.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace marvisto {
namespace {

struct Case {
  const char* what;
  std::map<std::string, std::string> variables;
  std::set<std::string> files;
  std::vector<std::string> soundDevices;
  const char* outputs;
};

// The lambdas refer to `c` itself, so the returned System must not outlive the Case. A variable
// that is not in the table reads as an empty string.
AudioOutput::System SystemOf(const Case& c) {
  return {.variable =
              [&c](const char* name) {
                const auto found = c.variables.find(name);
                return found == c.variables.end() ? std::string() : found->second;
              },
          .exists = [&c](const std::string& path) { return c.files.contains(path); },
          .names = [&c](const std::string& folder) {
            return folder == "/dev/snd" ? c.soundDevices : std::vector<std::string>{};
          },
          .userId = 1000};
}

TEST(AudioOutput, OnlyWhatTheSystemRunsIsTriedAndSilenceLast) {
  // User id 1000 ties the rows together: it matches /run/user/1000 and jack-1000, while jack-1001
  // belongs to someone else and is ignored.
  const std::map<std::string, std::string> runtime{{"XDG_RUNTIME_DIR", "/run/user/1000"}};
  const std::vector<Case> cases{
      {"nothing at all", {}, {}, {}, "null"},
      {"a sound card without a server", {}, {}, {"controlC0", "pcmC0D0p", "pcmC0D0c"}, "alsa,null"},
      {"a capture device only", {}, {}, {"controlC0", "pcmC0D0c"}, "null"},
      {"a second card's output", {}, {}, {"pcmC1D3p"}, "alsa,null"},
      {"a desktop's sound server", runtime, {"/run/user/1000/pipewire-0", "/run/user/1000/pulse/native"},
       {"pcmC0D0p"}, "pipewire,pulse,alsa,null"},
      {"a sound server found without the runtime variable", {}, {"/run/user/1000/pulse/native"}, {}, "pulse,null"},
      {"a server named by its variable", {{"PULSE_SERVER", "unix:/tmp/pulse"}}, {}, {}, "pulse,null"},
      {"a running JACK server", {}, {"/dev/shm/jack-1000"}, {"pcmC0D0p"}, "alsa,jack,null"},
      {"another user's JACK server", {}, {"/dev/shm/jack-1001"}, {}, "null"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AudioOutput::Choose(SystemOf(c)), c.outputs) << c.what;
  }
}

}  // namespace
}  // namespace marvisto
