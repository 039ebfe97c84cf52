#pragma once

#include <string>

#include "platform/ui/VideoTexture.h"

namespace marvisto {

// A texture the test fills in: a feed player, a still picture, or neither.
class FakeTexture : public VideoTexture {
 public:
  FakeTexture() = default;
  explicit FakeTexture(QImage still) : still(std::move(still)) {}

  const std::string& Name() const override { return name; }
  MediaPlayer* Feed() const override { return feed; }
  const QImage& Still() const override { return still; }
  bool Released() const override { return released; }
  void Release() override { released = true; }

  std::string name = "texture";
  MediaPlayer* feed = nullptr;
  QImage still;
  bool released = false;
};

}  // namespace marvisto
