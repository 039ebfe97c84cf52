#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "FigureTable.h"
#include "FourScreensChild.h"
#include "LockstepLog.h"
#include "PairedRounds.h"
#include "ProcessUsage.h"

namespace marvisto::bench {

// Four screens of the editor playing together, against four mpv processes playing the same videos,
// each side measured from outside over the same window once all four play. Three times: with
// pictures in software (our raster stage against mpv's X11 output, both scaling to 640x360 per
// screen), with pictures through OpenGL (our OpenGL stage in the editor's real window against mpv's
// GL output, on the same X display) and without pictures (vo=null on both sides).
class FourScreensBench {
 public:
  struct Setup {
    // One per screen: the same path four times, or four copies of one clip.
    std::vector<std::string> videos;
    // The X display for mpv's pictures; without one the pictured comparison has no mpv side.
    QString display;
    // The X server behind it, whose CPU time is reported beside mpv's.
    std::optional<qint64> displayServerPid;
  };

  explicit FourScreensBench(Setup setup) : setup(std::move(setup)) {}

  // The one-screen exact seek is what a seek of all four screens is held to.
  void Run(FigureTable& table, double oneScreenSeekMs) const;
  // Only four screens through OpenGL, in rounds of one run of each side; needs the X display.
  void RunThroughOpenGl(FigureTable& table, int rounds) const;
  // Only the lockstep of the raster stage and of mpv's four, in rounds of one run of each side,
  // the figures of all rounds pooled.
  void RunLockstep(FigureTable& table, int rounds) const;

 private:
  // Usage over the measuring window, summed over the processes.
  struct Window {
    ProcessUsage first;
    ProcessUsage last;
    double seconds = 0;
    std::optional<double> displayServerCpuPercent;

    double CpuPercent() const { return (last.cpuSeconds - first.cpuSeconds) / seconds * 100; }
  };

  struct OurRun {
    Window window;
    std::size_t drawn = 0;
    // From its first "PLAYING" to the end of what it drew.
    double playedSeconds = 0;
    // The frames each screen showed, with pictures; none without a stage.
    std::optional<LockstepLog> shown;
    double worstTimeSpreadMs = 0;
    double medianTimeSpreadMs = 0;
  };

  // Four screens through OpenGL over its rounds.
  struct OpenGlRounds {
    PairedRounds cpu;
    PairedRounds displayServerCpu;
    PairedRounds cpuWithDisplayServer;
    PairedRounds rss;
    PairedRounds hwm;
    PairedRounds pss;
    Samples picturesPerSecond;

    void Add(const OurRun& ours, const Window& mpv);
  };

  Window Measure(const std::vector<qint64>& pids, double seconds) const;
  OurRun PlayOurs(FourScreensChild::Mode mode, double seconds) const;
  Window PlayMpv(const QStringList& picture, const std::vector<QStringList>& placements, const QString& display,
                 double seconds) const;
  void AddPicturedRows(FigureTable& table, const OurRun& ours, const std::optional<Window>& mpv) const;
  static void AddWindowRows(FigureTable& table, const OpenGlRounds& rounds);
  void AddHeadlessRows(FigureTable& table, const OurRun& ours, const Window& mpv) const;

  Setup setup;
};

}  // namespace marvisto::bench
