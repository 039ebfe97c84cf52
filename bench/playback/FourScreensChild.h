#pragma once

#include <QSize>
#include <QSocketNotifier>
#include <cstddef>
#include <memory>
#include <string>

#include "FourScreens.h"
#include "LockstepLog.h"
#include "Samples.h"

namespace marvisto::bench {

// Four screens of the editor playing one video together, in a process of their own, so that its
// CPU and memory are read from outside as mpv's are. It prints "PLAYING" once every screen moves;
// on "script" it runs the lockstep script and prints "SCRIPTED" when done; on "quit" it writes the
// frames it showed to its log file and prints its figures.
class FourScreensChild {
 public:
  // How the screens are drawn: the raster stage (its pictures read back for the frame log), no
  // picture at all, or the OpenGL stage in the editor's real window on the X display.
  enum class Mode { Stage, Null, Window };

  static constexpr const char* option = "--four-screens";
  static constexpr const char* playingLine = "PLAYING";
  static constexpr const char* scriptLine = "script";
  static constexpr const char* scriptedLine = "SCRIPTED";
  static constexpr const char* quitLine = "quit";
  // Followed by: pictures drawn, worst and median spread of the players' reported times in ms.
  static constexpr const char* resultWord = "RESULT";

  FourScreensChild(Mode mode, std::vector<std::string> videos, std::string logPath);

  static const char* NameOf(Mode mode);
  // Mode::Null for a name it does not know.
  static Mode ModeNamed(const std::string& name);
  // Each screen's size in the grid, as mpv's windows are.
  static QSize ScreenSize() { return {640, 360}; }

  // The process's exit code.
  int Run();

 private:
  void OnFrame(const QImage& picture);
  bool AllMoving(const std::vector<int>& frames, const std::vector<double>& times);
  void OnInput();
  void RunScript();
  void Take(const LockstepScript::Step& step);
  void Finish();

  // Only the raster stage's pictures are read back, for the frames they show.
  bool readBack;
  std::vector<std::string> videos;
  std::string logPath;
  std::unique_ptr<FourScreens> screens;
  bool playing = false;
  std::vector<double> firstTimesMs;
  std::size_t drawn = 0;
  Samples timeSpreadMs;
  LockstepLog log;
  QSocketNotifier input;
};

}  // namespace marvisto::bench
