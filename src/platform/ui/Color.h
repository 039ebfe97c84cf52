#pragma once

#include <cmath>

namespace marvisto {

// A colour as four fractions, opacity included.
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;

  // Every channel, opacity too, the same fraction of the way.
  static Color Lerp(Color from, Color to, float t) {
    return {std::lerp(from.r, to.r, t), std::lerp(from.g, to.g, t), std::lerp(from.b, to.b, t),
            std::lerp(from.a, to.a, t)};
  }
  friend bool operator==(Color, Color) = default;
};

}  // namespace marvisto
