#pragma once

#include <QImage>
#include <string>

namespace marvisto {

class MediaPlayer;

// A picture a display can show instead of its player's: a live feed (a webcam played through the
// media layer) or a still image.
class VideoTexture {
 public:
  virtual ~VideoTexture() = default;

  virtual const std::string& Name() const = 0;
  // The player whose picture this texture is, or none for a still.
  virtual MediaPlayer* Feed() const = 0;
  // The still picture; null for a live feed.
  virtual const QImage& Still() const = 0;
  // A released texture is gone for good: lookups skip it and displays stop showing it.
  virtual bool Released() const = 0;
  // Lets go of the feed or picture; the texture is not used again.
  virtual void Release() = 0;
};

}  // namespace marvisto
