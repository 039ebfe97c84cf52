/*
 * Turns four marks into a pivot, a move and a scale, or into nothing when they give no usable
 * result.
 */
#include "screens/VideoAlignment.h"

#include <cmath>

namespace marvisto {

std::optional<VideoAlignment> VideoAlignment::FromMarkers(const Markers& m, Vector2 halfArea) {
  if (!FarEnoughApart(m[0], m[1], halfArea) || !FarEnoughApart(m[2], m[3], halfArea)) return std::nullopt;
  // The heights are signed: 400 against 200 gives 2, while one crossed pair gives a negative scale
  // that fails the minimum.
  const float scale = (m[0].y - m[1].y) / (m[2].y - m[3].y);
  if (!std::isfinite(scale) || scale < minimumScale || scale > maximumScale) return std::nullopt;
  const Vector2 webcamMiddle = (m[0] + m[1]) * 0.5F;
  const Vector2 videoMiddle = (m[2] + m[3]) * 0.5F;
  // Maps minus to plus halfArea onto 0 to 1: with a half width of 710, x = 355 gives 0.75.
  const Vector2 pivot{videoMiddle.x / halfArea.x * 0.5F + 0.5F, videoMiddle.y / halfArea.y * 0.5F + 0.5F};
  return VideoAlignment{.pivot = pivot, .move = webcamMiddle - videoMiddle, .scale = scale};
}

bool VideoAlignment::FarEnoughApart(Vector2 top, Vector2 bottom, Vector2 halfArea) {
  // Written so that a mark that is not a number is never far enough.
  return std::abs(top.y - bottom.y) >= minimumGapShare * 2 * halfArea.y;
}

}  // namespace marvisto
