/*
 * Starts four paused players, decodes their text output into frame numbers, and samples the latest
 * number of each on a timer. The readers write into one shared array, the timer copies it into the
 * log, and the script's commands go out over one socket per player. Players must all be connected
 * and showing a frame before playback is started, and everything stamped in the log uses the same
 * clock.
 */
#include "MpvLockstepRun.h"

#include <QTimer>
#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

#include "EventWait.h"
#include "MpvIpc.h"
#include "MpvProcess.h"
#include "TctFrameReader.h"
#include "platform/engine/RealClock.h"
#include "support/TestMedia.h"

namespace marvisto::bench {
namespace {

constexpr int playerCount = 4;
constexpr int pictureIntervalMs = 16;
constexpr double startSeconds = 30;
const QStringList terminalPicture{"--vo=tct", "--vo-tct-algo=plain", "--vo-tct-width=64", "--vo-tct-height=36",
                                  "--msg-level=all=no", "--keep-open=yes", "--pause"};

QStringList CommandFor(const LockstepScript::Step& step) {
  switch (step.kind) {
    case LockstepScript::Kind::Seek: return {"seek", QString::number(step.value), "absolute+exact"};
    case LockstepScript::Kind::SpeedUp:
    case LockstepScript::Kind::SpeedDown: return {"set", "speed", QString::number(step.value)};
    case LockstepScript::Kind::Pause: return {"set", "pause", "yes"};
    case LockstepScript::Kind::Resume: return {"set", "pause", "no"};
  }
  return {};
}

}  // namespace

LockstepLog MpvLockstepRun::Play(double steadySeconds) const {
  const engine::RealClock clock;
  std::array<int, playerCount> shown{};
  // A negative number marks a screen that has shown no readable frame yet.
  shown.fill(-1);
  // Declared before the players because their output handlers hold references to the readers:
  // destruction runs in reverse, so each player is gone before its reader.
  std::vector<std::unique_ptr<TctFrameReader>> readers;
  std::vector<std::unique_ptr<MpvProcess>> players;
  std::vector<std::unique_ptr<MpvIpc>> sockets;
  for (int i = 0; i < playerCount; ++i) {
    readers.push_back(std::make_unique<TctFrameReader>([&shown, i](double, const QImage& frame) {
      const int number = TestMedia::FrameNumberOf(frame);
      // A picture whose number can't be read leaves the last one standing, so it counts as a held
      // frame.
      if (number >= 0) shown[static_cast<std::size_t>(i)] = number;
    }));
    TctFrameReader& reader = *readers.back();
    players.push_back(std::make_unique<MpvProcess>(
        clock, [&reader](std::string_view bytes, double wallSeconds) { reader.Feed(bytes, wallSeconds); }));
    sockets.push_back(std::make_unique<MpvIpc>());
    players.back()->Start(terminalPicture +
                          QStringList{"--input-ipc-server=" + MpvIpc::SocketPath(i), QString::fromStdString(videos.at(static_cast<std::size_t>(i)))});
  }
  const auto allConnected = [&sockets] {
    // The counter starts at 0 on every call, since the inner lambda is made anew. The check stops
    // at the first socket not yet connected, so later ones get their turn in a later poll.
    return std::ranges::all_of(sockets, [i = 0](const auto& socket) mutable { return socket->Connect(MpvIpc::SocketPath(i++)); });
  };
  const auto allShowing = [&shown] { return std::ranges::all_of(shown, [](int frame) { return frame >= 0; }); };
  if (!EventWait::Until([&] { return allConnected() && allShowing(); }, startSeconds)) {
    throw std::runtime_error("mpv's four players never all showed the video");
  }
  // Started paused and set going by one command each, as together as four processes can be.
  for (const auto& socket : sockets) socket->Command({"set", "pause", "no"});
  LockstepLog log;
  QTimer pictures;
  pictures.setTimerType(Qt::PreciseTimer);
  QObject::connect(&pictures, &QTimer::timeout, &pictures,
                   [&] { log.AddPicture(clock.Now(), std::vector<int>(shown.begin(), shown.end())); });
  pictures.start(pictureIntervalMs);
  EventWait::For(steadySeconds);
  // Steps are timed from this one moment, so a late step does not push back those after it.
  const double scriptStart = clock.Now();
  for (const LockstepScript::Step& step : LockstepScript::Steps()) {
    EventWait::Until([&] { return clock.Now() - scriptStart >= step.atSeconds; }, step.atSeconds + 1);
    // Stamped before the commands are sent, so the time they take to arrive and act counts towards
    // the player's recovery.
    log.AddCue(clock.Now(), step);
    for (const auto& socket : sockets) socket->Command(CommandFor(step));
  }
  EventWait::Until([&] { return clock.Now() - scriptStart >= LockstepScript::LengthSeconds(); },
                   LockstepScript::LengthSeconds() + 1);
  return log;
}

}  // namespace marvisto::bench
