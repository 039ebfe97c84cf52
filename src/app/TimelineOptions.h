#pragma once

#include <optional>
#include <string>

namespace marvisto {

// What `marvisto timeline` was asked to run.
struct TimelineOptions {
  std::string file{};
  // The collection whose video plays; the first collection when none is given.
  std::optional<std::string> video{};
  int fps = 60;
  double limitSeconds = 3600;
};

}  // namespace marvisto
