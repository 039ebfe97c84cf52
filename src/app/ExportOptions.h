#pragma once

#include <string>

namespace marvisto {

// What `marvisto export` and File > Export video were asked to make.
struct ExportOptions {
  std::string file{};
  std::string output{};
  int width = 1280;
  int height = 720;
  int fps = 30;
  double limitSeconds = 3600;
  // Replace an output file that exists.
  bool force = false;
};

}  // namespace marvisto
