/*
 * Searches the whole path for each listed text: "song.mp3.bak" counts as audio, "SONG.MP3" does
 * not.
 */
#include "playback/AudioExtensions.h"

#include <algorithm>

namespace marvisto {

bool IsAudioFile(std::string_view path) {
  return std::ranges::any_of(audioExtensions,
                             [path](std::string_view extension) { return path.find(extension) != path.npos; });
}

}  // namespace marvisto
