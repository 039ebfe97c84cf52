#pragma once

#include <string>

namespace marvisto {

// A video capture device of the system, as the user knows it and as it is opened.
struct WebcamDevice {
  std::string name;
  std::string path;

  bool operator==(const WebcamDevice&) const = default;
};

}  // namespace marvisto
