#pragma once

#include <string>

namespace marvisto {

// One entry of the video playlist: a local path, a link or a webcam source name.
struct PlayListItem {
  std::string fileName;
  int uid = 0;

  friend bool operator==(const PlayListItem&, const PlayListItem&) = default;
};

}  // namespace marvisto
