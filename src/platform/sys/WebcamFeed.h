#pragma once

#include <QImage>
#include <memory>
#include <string>

#include "platform/media/MpvPlayer.h"
#include "platform/ui/VideoTexture.h"

namespace marvisto {

// A live picture played through the media layer, opened when it is first started.
class WebcamFeed : public VideoTexture {
 public:
  // url is what the player opens, such as a capture device's "av://v4l2:" address.
  WebcamFeed(std::string name, std::string url, MpvPlayer::Config config = {});

  const std::string& Name() const override { return name; }
  MediaPlayer* Feed() const override { return player.get(); }
  const QImage& Still() const override { return still; }
  bool Released() const override { return released; }

  MpvPlayer& Player() { return *player; }

  void Start() override;
  void Stop() override;
  // Closes the source for good.
  void Release() override;

 private:
  std::string name;
  std::string url;
  std::unique_ptr<MpvPlayer> player;
  QImage still;
  bool released = false;
};

}  // namespace marvisto
