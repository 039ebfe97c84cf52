#pragma once

#include <QSocketNotifier>
#include <cstddef>
#include <string>

#include "EditorRig.h"
#include "LockstepLog.h"
#include "Samples.h"

namespace marvisto::bench {

// Four screens of the editor playing one video together, in a process of their own, so that its
// CPU and memory are read from outside as mpv's are. It prints "PLAYING" once every screen moves;
// on "script" it runs the lockstep script and prints "SCRIPTED" when done; on "quit" it writes the
// frames it showed to its log file and prints its figures.
class FourScreensChild {
 public:
  static constexpr const char* option = "--four-screens";
  static constexpr const char* playingLine = "PLAYING";
  static constexpr const char* scriptLine = "script";
  static constexpr const char* scriptedLine = "SCRIPTED";
  static constexpr const char* quitLine = "quit";
  // Followed by: pictures drawn, worst and median spread of the players' reported times in ms.
  static constexpr const char* resultWord = "RESULT";

  FourScreensChild(bool stage, std::string video, std::string logPath);

  // The process's exit code.
  int Run();

 private:
  void OnFrame(const QImage& picture);
  bool AllMoving(const std::vector<int>& frames) const;
  void OnInput();
  void RunScript();
  void Take(const LockstepScript::Step& step);
  void Finish();

  bool stage;
  std::string video;
  std::string logPath;
  EditorRig rig;
  bool playing = false;
  std::size_t drawn = 0;
  Samples timeSpreadMs;
  LockstepLog log;
  QSocketNotifier input;
};

}  // namespace marvisto::bench
