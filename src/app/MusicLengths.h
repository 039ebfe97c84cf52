#pragma once

#include <map>
#include <string>
#include <vector>

namespace marvisto {

// The lengths of audio files as the editor's music playlist measures them: each file opened once,
// in order, on a real player without output, at most the playlist's probe time-out each. Files
// that report no length are missing from the result.
std::map<std::string, double> ProbeMusicLengths(const std::vector<std::string>& paths);

}  // namespace marvisto
