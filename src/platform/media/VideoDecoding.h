#pragma once

#include <string>
#include <string_view>

namespace marvisto {

// What decodes the pictures on the screens: mpv's safe hardware decoders where the GPU and the
// stage's interop offer one, software everywhere else. Each player reports its decoder as mpv
// names it once mpv has chosen; the log says whenever what plays changes, and Help > About reads it.
// Main thread only, where players get their events.
class VideoDecoding {
 public:
  // Whether the machine has a GPU's video device for mpv's hardware decoders to open (a render
  // node or an NVIDIA device); without one players decode in software from the start, and no
  // driver that is not there is tried. The first call decides.
  static bool DeviceOffered();
  // mpv's name for a player's decoder: "no" (or empty) is software.
  static void Report(const void* player, std::string_view decoder);
  static void Forget(const void* player);
  // "software", "hardware (vaapi)", both joined by " and " while players differ, or empty before
  // any player has decoded a picture.
  static std::string Summary();
};

}  // namespace marvisto
