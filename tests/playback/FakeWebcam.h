/*
 * Stands in for a camera texture in tests: it hands out a borrowed player as its feed and only
 * records that it was released, so a test can check the release while the player lives on.
 */
#pragma once

#include <QImage>
#include <string>
#include <utility>

#include "platform/media/MediaPlayer.h"
#include "platform/ui/VideoTexture.h"

namespace marvisto {

// A live feed texture over a player the test owns.
class FakeWebcam : public VideoTexture {
 public:
  FakeWebcam(std::string name, MediaPlayer& feed) : name(std::move(name)), feed(feed) {}

  const std::string& Name() const override { return name; }
  MediaPlayer* Feed() const override { return &feed; }
  const QImage& Still() const override { return still; }
  bool Released() const override { return released; }
  void Release() override { released = true; }

 private:
  std::string name;
  // Held by reference, so the player must outlive this object.
  MediaPlayer& feed;
  QImage still;
  bool released = false;
};

}  // namespace marvisto
