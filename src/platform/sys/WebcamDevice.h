#pragma once

#include <string>

namespace marvisto {

// A video capture device of the system, as the user knows it and as it is opened.
struct WebcamDevice {
  std::string name;
  std::string path;
  // What the media layer opens to play it.
  std::string url;

  bool operator==(const WebcamDevice&) const = default;
};

}  // namespace marvisto
