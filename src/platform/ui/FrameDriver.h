#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace marvisto {

// Ticks the engine once per frame on the main thread: from a precise 60 Hz timer while nothing
// drives frames, or from the stage's frame swaps once one is shown.
class FrameDriver : public QObject {
  Q_OBJECT

 public:
  explicit FrameDriver(std::function<void()> tick, QObject* parent = nullptr);

  void Start();
  void Stop();

 private:
  std::function<void()> tick;
  QTimer timer;
};

}  // namespace marvisto
