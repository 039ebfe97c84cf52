#include "platform/ui/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace marvisto {
namespace {

// A frame goes into the picture nearest its time: pictures come every 16.7 ms.
constexpr std::int64_t pictureSlackUs = 8000;
constexpr std::int64_t leastTwinToleranceUs = 4000;
// Longer than a few frames without a timed frame of the leader's: it is paused, seeking or ended.
constexpr std::int64_t leaderQuietUs = 100000;

// Further apart than this, a follower is somewhere else in the media, not off the leader's clock.
constexpr double sameStretchMs = 1000;

// A leader's shown frame older than this says nothing of where its clock stands now.
constexpr std::int64_t leaderReadingUs = 100000;

// Frames due further apart than this are not reckoned from each other: playing stalled between
// them (a stream waiting for data), or the rate is too slow for the reckoning to matter.
constexpr std::int64_t frameChainUs = 250000;

}  // namespace

// Compares the frame each follower showed in this picture with the leader's last one: twins
// shown on time fall due together, once their media times are set apart.
void FramePacer::KeepFollowersOnTime(const std::vector<Waiting>& waiting) {
  drift.BeginPicture(now);
  const auto leader = std::ranges::find(waiting, Role::Leader, &Waiting::role);
  if (leader == waiting.end()) return;
  if (leader->shown && leader->dueUs && leader->frameMs) {
    leaderShown = Shown{leader->player, *leader->dueUs, *leader->frameMs, now};
  }
  const bool fresh = leaderShown && leaderShown->player == leader->player && now - leaderShown->atUs < leaderReadingUs;
  const double rate = leader->player->PlaybackRate();
  for (const Waiting& follower : waiting) {
    if (follower.role != Role::Follower) continue;
    drift.Tend(*follower.player);
    if (!fresh || !follower.shown || !follower.dueUs || !follower.frameMs) continue;
    // Play time and rate alone say where a follower should be: screens may play different files.
    if (follower.player->PlaybackRate() != rate) continue;
    const std::optional<double> frameMs = follower.frameMs;
    if (std::abs(*frameMs - leaderShown->frameMs) > sameStretchMs) continue;
    const double lagUs =
        static_cast<double>(*follower.dueUs - leaderShown->dueUs) - (*frameMs - leaderShown->frameMs) * 1000 / rate;
    drift.Observe(*follower.player, lagUs);
  }
}

std::optional<double> FramePacer::FrameMsOf(const Sighting& before, std::int64_t dueUs,
                                           std::optional<double> reportedMs, double speed) {
  if (!reportedMs || !before.frameMs || !before.dueUs || *before.dueUs == 0) return reportedMs;
  const std::int64_t apartUs = dueUs - *before.dueUs;
  if (apartUs <= 0 || apartUs > frameChainUs || speed <= 0) return reportedMs;
  const double stepMs = static_cast<double>(apartUs) * speed / 1000;
  if (*reportedMs > *before.frameMs + stepMs / 2) return reportedMs;
  return *before.frameMs + stepMs;
}

// mpv reports the time of the frame it queued last. It queues the next one a little before the
// waiting one is due, so the report belongs to the waiting frame when that frame is new (unless
// it has not come yet), but may already belong to the next by the time a held frame is shown.
FramePacer::Sighting FramePacer::SightingOf(const MpvPlayer& player, std::optional<std::int64_t> dueUs,
                                            std::int64_t nowUs) {
  auto arrival = std::ranges::find(arrivals, &player, &Arrival::player);
  if (arrival == arrivals.end()) arrival = arrivals.insert(arrivals.end(), Arrival{&player, {}, {}, 0});
  if (arrival->stretch != player.PlayStretch()) {
    arrival->stretch = player.PlayStretch();
    arrival->lastTimed = {};
  }
  if (!dueUs || *dueUs == 0) {
    arrival->frame = {};
    return Sighting{dueUs, 0, std::nullopt};
  }
  if (arrival->frame.dueUs == dueUs) return arrival->frame;
  const double speed = player.PlaybackRate() * player.ClockCorrection();
  arrival->frame = Sighting{dueUs, *dueUs - nowUs, FrameMsOf(arrival->lastTimed, *dueUs, player.QueuedFrameMs(), speed)};
  arrival->lastTimed = arrival->frame.frameMs ? arrival->frame : Sighting{};
  return arrival->frame;
}

bool FramePacer::Shows(std::int64_t nowUs, std::optional<std::int64_t> dueUs, Role role) const {
  if (!dueUs) return false;
  if (*dueUs == 0) return true;
  if (role == Role::Follower && leaderShownDueUs && nowUs - leaderShownAtUs < leaderQuietUs) {
    return *dueUs <= *leaderShownDueUs + twinToleranceUs;
  }
  return *dueUs - nowUs <= pictureSlackUs;
}

bool FramePacer::MayShow(std::optional<std::int64_t> dueUs, Role role) {
  const bool due = Shows(now, dueUs, role);
  if (role == Role::Leader && due && *dueUs != 0) {
    const std::int64_t periodUs = leaderShownDueUs ? *dueUs - *leaderShownDueUs : 0;
    const bool steady = periodUs > 0 && now - leaderShownAtUs < leaderQuietUs;
    twinToleranceUs = steady ? std::clamp(periodUs / 2, leastTwinToleranceUs, defaultTwinToleranceUs)
                             : defaultTwinToleranceUs;
    leaderShownDueUs = *dueUs;
    leaderShownAtUs = now;
  }
  return due;
}

}  // namespace marvisto
