#pragma once

#include <array>
#include <optional>

#include "platform/ui/Geometry.h"

namespace marvisto {

// How the background video is moved and scaled so the person in it matches the person in the
// webcam: from the top and bottom of each, in marker positions (layout units, centre origin).
struct VideoAlignment {
  // The four marks: the webcam person's top and bottom, then the video person's.
  using Markers = std::array<Vector2, 4>;

  // The marker positions that map to pivot 0 and 1: half the editor's screen area.
  static constexpr Vector2 halfArea{710, 484};

  Vector2 pivot;
  // Added to the panel's anchored position after the pivot is set.
  Vector2 move;
  float scale = 1;

  // None when the heights give a scale that is zero, negative or not finite: the marks are too
  // close together (or one pair is crossed) to say anything.
  static std::optional<VideoAlignment> FromMarkers(const Markers& markers, Vector2 halfArea = VideoAlignment::halfArea);
  // The webcam person's height on its own: zero leaves nothing to scale by.
  static bool HasHeight(Vector2 top, Vector2 bottom) { return top.y != bottom.y; }
};

}  // namespace marvisto
