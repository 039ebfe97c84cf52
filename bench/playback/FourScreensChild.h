#pragma once

#include <QSocketNotifier>
#include <cstddef>
#include <string>

#include "EditorRig.h"
#include "Samples.h"

namespace marvisto::bench {

// Four screens of the editor playing one video together, in a process of their own, so that its
// CPU and memory are read from outside as mpv's are. It prints "PLAYING" once every screen moves,
// and its figures when "quit" arrives on its input.
class FourScreensChild {
 public:
  static constexpr const char* option = "--four-screens";
  static constexpr const char* playingLine = "PLAYING";
  static constexpr const char* quitLine = "quit";
  // Followed by: pictures drawn, largest frame spread in one picture, worst and median spread of
  // the players' reported times in ms.
  static constexpr const char* resultWord = "RESULT";

  FourScreensChild(bool stage, std::string video);

  // The process's exit code.
  int Run();

 private:
  void OnFrame(const QImage& picture);
  bool AllMoving(const std::vector<int>& frames) const;
  void OnInput();
  void Finish();

  bool stage;
  std::string video;
  EditorRig rig;
  bool playing = false;
  std::size_t drawn = 0;
  int largestFrameSpread = 0;
  Samples timeSpreadMs;
  QSocketNotifier input;
};

}  // namespace marvisto::bench
