/*
 * Checks after each frame swap whether every screen has its picture, then prints the line once and
 * stops listening.
 */
#include "app/FirstPictureReport.h"

#include <cstdio>
#include <cstdlib>

#include "platform/ui/Stage.h"

namespace marvisto {

FirstPictureReport::FirstPictureReport(Stage& stage) : stage(stage) {
  // Without the variable the listener stays 0, which tells the destructor that there is nothing to
  // remove.
  if (std::getenv(variable) == nullptr) return;
  listener = stage.onFrameSwapped.AddListener([this] { OnFrameSwapped(); });
}

FirstPictureReport::~FirstPictureReport() {
  if (listener) stage.onFrameSwapped.RemoveListener(listener);
}

void FirstPictureReport::OnFrameSwapped() {
  if (!stage.EveryScreenPictured()) return;
  std::printf("%s\n", line);
  std::fflush(stdout);
  stage.onFrameSwapped.RemoveListener(listener);
  listener = 0;
}

}  // namespace marvisto
