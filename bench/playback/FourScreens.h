#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace marvisto::bench {

// Four screens in the grid playing together, whichever way they are drawn: what the four-screen
// child drives and reads.
class FourScreens {
 public:
  static constexpr int screenCount = 4;

  virtual ~FourScreens() = default;

  // After each picture drawn, with it when it is read back (null otherwise), before the engine's tick.
  engine::Event<const QImage&> onFrameDrawn;

  // A multi-screen document with these videos on the screens, one each in screen order.
  virtual void LoadGrid(const std::vector<std::string>& videos) = 0;
  // The videos are open and the first screen shows its first frame.
  virtual bool Ready() const = 0;
  virtual void Play() = 0;
  // As the transport does: every screen together.
  virtual void Pause() = 0;
  virtual void SeekAll(double timeMs) = 0;
  // As a speed mark does: every screen's player.
  virtual void SetRateAll(float rate) = 0;
  // The frame each shown screen shows in a picture read back, in screen order.
  virtual std::vector<int> FrameNumbers(const QImage& picture) const = 0;
  // The media time each screen with a video reports.
  virtual std::vector<double> PlayerTimesMs() const = 0;
  // Wall time in seconds.
  virtual double Now() const = 0;
};

}  // namespace marvisto::bench
