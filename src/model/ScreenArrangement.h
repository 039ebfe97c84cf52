#pragma once

#include <string>
#include <vector>

namespace marvisto {

// One screen as the user left it: what it shows, how loud and how opaque.
struct ArrangedScreen {
  std::string source;
  float volume = 1.0F;
  float opacity = 1.0F;

  bool operator==(const ArrangedScreen&) const = default;
};

// How the screens share the area ("sideBySide", "overlaid", "three", "grid") and each screen, first
// screen first. Files keep it only for more than one screen.
struct ScreenArrangement {
  std::string layout;
  std::vector<ArrangedScreen> screens;

  bool operator==(const ScreenArrangement&) const = default;
};

}  // namespace marvisto
