#pragma once

#include <QImage>
#include <string>

#include "platform/media/MediaPlayer.h"

namespace marvisto {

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
  // Starts a live feed; a still has nothing to start.
  virtual void Start() {
    if (Feed()) Feed()->Play();
  }
  virtual void Stop() {
    if (Feed()) Feed()->Stop();
  }
};

}  // namespace marvisto
