#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "FigureTable.h"
#include "LockstepLog.h"
#include "ProcessUsage.h"

namespace marvisto::bench {

// Four screens of the editor playing one video together, against four mpv processes playing it,
// each side measured from outside over the same window once all four play. Twice: with pictures
// (our raster stage against mpv's X11 output, both scaling in software to 640x360 per screen) and
// without (vo=null on both sides).
class FourScreensBench {
 public:
  struct Setup {
    std::string video;
    // The X display for mpv's pictures; without one the pictured comparison has no mpv side.
    QString display;
    // The X server behind it, whose CPU time is reported beside mpv's.
    std::optional<qint64> displayServerPid;
  };

  explicit FourScreensBench(Setup setup) : setup(std::move(setup)) {}

  // The one-screen exact seek is what a seek of all four screens is held to.
  void Run(FigureTable& table, double oneScreenSeekMs) const;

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
    // The frames each screen showed, with pictures; none without a stage.
    std::optional<LockstepLog> shown;
    double worstTimeSpreadMs = 0;
    double medianTimeSpreadMs = 0;
  };

  Window Measure(const std::vector<qint64>& pids, double seconds) const;
  OurRun PlayOurs(bool stage, double seconds) const;
  Window PlayMpv(const QStringList& picture, const std::vector<QStringList>& placements, const QString& display,
                 double seconds) const;
  void AddPicturedRows(FigureTable& table, const OurRun& ours, const std::optional<Window>& mpv) const;
  void AddHeadlessRows(FigureTable& table, const OurRun& ours, const Window& mpv) const;

  Setup setup;
};

}  // namespace marvisto::bench
