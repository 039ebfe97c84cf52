#pragma once

#include <QSize>
#include <QTemporaryDir>
#include <memory>

#include "FourScreens.h"
#include "platform/engine/RealClock.h"

namespace marvisto {
class EditorSession;
}

namespace marvisto::bench {

// The editor as the app runs it, in its real window on the X display, with the OpenGL stage
// drawing the screens. Each picture shown is reported without being read back: reading the
// framebuffer would add work the app never does.
class WindowScreens : public FourScreens {
 public:
  // The window is sized so that each screen of the grid is drawn at about screenSize.
  explicit WindowScreens(QSize screenSize);
  ~WindowScreens() override;

  void LoadGrid(const std::vector<std::string>& videos) override;
  bool Ready() const override;
  void Play() override;
  void Pause() override;
  void SeekAll(double timeMs) override;
  void SetRateAll(float rate) override;
  std::vector<int> FrameNumbers(const QImage&) const override { return {}; }
  std::vector<double> PlayerTimesMs() const override;
  double Now() const override { return clock.Now(); }

  // Each screen's size on the stage, in pixels, once the grid is shown.
  QSize ScreenPixels() const;

 private:
  void FitWindow();

  QSize screenSize;
  // The autosave and preferences of this run, removed with it.
  QTemporaryDir dataFolder;
  engine::RealClock clock;
  std::unique_ptr<EditorSession> session;
};

}  // namespace marvisto::bench
