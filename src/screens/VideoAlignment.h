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

  // Two marks of one person closer than this share of the area's height say too little; a
  // scale outside these bounds turns the video into a speck or a blur.
  static constexpr float minimumGapShare = 0.1F;
  static constexpr float minimumScale = 0.2F;
  static constexpr float maximumScale = 5;

  Vector2 pivot;
  // Added to the panel's anchored position after the pivot is set.
  Vector2 move;
  float scale = 1;

  // None when a pair is too close (see FarEnoughApart), one pair is crossed, or the scale falls
  // outside minimumScale to maximumScale.
  static std::optional<VideoAlignment> FromMarkers(const Markers& markers, Vector2 halfArea = VideoAlignment::halfArea);
  // One person's two marks are at least minimumGapShare of the area's height apart.
  static bool FarEnoughApart(Vector2 top, Vector2 bottom, Vector2 halfArea = VideoAlignment::halfArea);
};

}  // namespace marvisto
