#pragma once

#include <string>

namespace marvisto {

// What `marvisto check` is asked to do.
struct CheckOptions {
  std::string file{};
  // A video or music file that is not found makes the check fail.
  bool strict = false;
};

}  // namespace marvisto
