#include "screens/VideoAlignment.h"

#include <cmath>

namespace marvisto {

std::optional<VideoAlignment> VideoAlignment::FromMarkers(const Markers& m, Vector2 halfArea) {
  const float scale = (m[0].y - m[1].y) / (m[2].y - m[3].y);
  if (!std::isfinite(scale) || scale <= 0) return std::nullopt;
  const Vector2 webcamMiddle = (m[0] + m[1]) * 0.5F;
  const Vector2 videoMiddle = (m[2] + m[3]) * 0.5F;
  const Vector2 pivot{videoMiddle.x / halfArea.x * 0.5F + 0.5F, videoMiddle.y / halfArea.y * 0.5F + 0.5F};
  return VideoAlignment{.pivot = pivot, .move = webcamMiddle - videoMiddle, .scale = scale};
}

}  // namespace marvisto
