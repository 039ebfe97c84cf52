#pragma once

#include <string>

#include "platform/ui/RectTransform.h"

namespace marvisto {

class MediaPlayer;
class VideoTexture;

// One screen's display on the stage: draws its player's picture, or a texture of its own when one
// is set, inside its rectangle, with its alpha. The stage draws displays in sibling order.
class DisplaySurface {
 public:
  explicit DisplaySurface(std::string name) : transform(std::move(name)) {}

  RectTransform& Transform() { return transform; }
  const RectTransform& Transform() const { return transform; }
  bool IsActive() const { return transform.ActiveInHierarchy(); }

  MediaPlayer* Player() const { return player; }
  void SetPlayer(MediaPlayer* value) { player = value; }

  // Null when the display shows its player.
  VideoTexture* Texture() const { return texture; }
  void SetTexture(VideoTexture* value) { texture = value; }

  float Alpha() const { return alpha; }
  void SetAlpha(float value) { alpha = value; }

 private:
  RectTransform transform;
  MediaPlayer* player = nullptr;
  VideoTexture* texture = nullptr;
  float alpha = 1;
};

}  // namespace marvisto
