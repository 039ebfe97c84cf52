#pragma once

#include <QSize>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/media/MpvPlayer.h"
#include "platform/ui/ClockDrift.h"
#include "platform/ui/StageComposition.h"
#include "platform/ui/StageDrawItem.h"

namespace marvisto {

// Decides, picture by picture, whether a player's waiting frame goes on screen: when it is due
// (mpv hands frames over up to a frame early), and for a player that follows another's clock,
// together with the leader's frame that is due with it, so that the screens change frames in the
// same picture. A follower whose leader has shown no timed frame for a while goes by its own time.
// Followers playing at the leader's rate are also kept on its clock (ClockDrift), whatever file
// each plays: their play times are compared.
// A frame past its player's next cut, or handed over before a seek asked for has begun, is taken
// without being drawn: the screen keeps the frame before until the leap's first one comes.
class FramePacer {
 public:
  enum class Role { Own, Leader, Follower };

  // What a stage renders in one picture: each renderer once, at the size of its first display.
  template <class Renderer>
  struct Job {
    Renderer* renderer;
    QSize size;
  };

  // A stage's players for one picture: each once, at the size of its first display, those on no
  // display taking their frames all the same. rendererFor(player) gives a player's renderer or null.
  template <class Renderer, class Table, class RendererFor>
  void RenderStage(const std::vector<StageDrawItem>& items, qreal pixelRatio, Table& renderers, RendererFor rendererFor) {
    const std::vector<Job<Renderer>> jobs = JobsFor<Renderer>(items, pixelRatio, rendererFor);
    RenderPicture(jobs, [](Renderer& renderer, QSize size, bool take) { renderer.Render(size, take); });
    RefreshUndrawn(jobs, renderers);
  }

  // Whether the stage's next picture would show a new frame: the rule RenderStage applies, asked
  // without moving the pacer's clock. The players on no display take their frames here, since no
  // picture may come for them, and frames that are never shown are discarded here; that counts as a
  // change too, so the engine, which may have a leap to make, ticks.
  template <class Renderer, class Table, class RendererFor>
  bool WouldShowAFrame(const std::vector<StageDrawItem>& items, qreal pixelRatio, Table& renderers,
                       RendererFor rendererFor) {
    const std::vector<Job<Renderer>> jobs = JobsFor<Renderer>(items, pixelRatio, rendererFor);
    RefreshUndrawn(jobs, renderers);
    if (jobs.empty()) return false;
    const std::int64_t nowUs = jobs.front().renderer->NowUs();
    bool shows = false;
    for (const Job<Renderer>& job : jobs) {
      // Every renderer is asked: asking runs what mpv queued for this thread.
      if (!job.renderer->HasWaitingFrame()) continue;
      const std::optional<std::int64_t> dueUs = job.renderer->WaitingFrameDueUs();
      if (Discards(job.renderer->Player(), SightingOf(job.renderer->Player(), dueUs, nowUs))) {
        job.renderer->Discard();
        shows = true;
        continue;
      }
      shows = shows || Shows(nowUs, dueUs, RoleOf(*job.renderer, jobs));
    }
    return shows;
  }

  // Renders every job, leaders before the others; render(renderer, size, takeWaitingFrame).
  template <class Renderer, class Render>
  void RenderPicture(const std::vector<Job<Renderer>>& jobs, Render render) {
    if (jobs.empty()) return;
    BeginPicture(jobs.front().renderer->NowUs());
    std::vector<Waiting> waiting;
    for (const Job<Renderer>& job : jobs) {
      Waiting each{&job.renderer->Player(), RoleOf(*job.renderer, jobs), job.renderer->WaitingFrameDueUs()};
      const Sighting frame = SightingOf(*each.player, each.dueUs, now);
      each.frameMs = frame.frameMs;
      each.discarded = Discards(*each.player, frame);
      waiting.push_back(each);
    }
    for (const Role pass : {Role::Leader, Role::Own, Role::Follower}) {
      for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (waiting[i].role != pass) continue;
        // Not even resized: that would draw the discarded frame.
        if (waiting[i].discarded) {
          jobs[i].renderer->Discard();
          continue;
        }
        waiting[i].shown = MayShow(waiting[i].dueUs, pass);
        render(*jobs[i].renderer, jobs[i].size, waiting[i].shown);
      }
    }
    KeepFollowersOnTime(waiting);
  }

  // The pacing rule alone: first the picture's time, then each waiting frame's due time.
  void BeginPicture(std::int64_t nowUs) { now = nowUs; }
  bool MayShow(std::optional<std::int64_t> dueUs, Role role);
  // The same rule at this time, leaving the pacer as it was.
  bool Shows(std::int64_t nowUs, std::optional<std::int64_t> dueUs, Role role) const;
  bool MayShowAt(std::int64_t nowUs, std::optional<std::int64_t> dueUs, Role role) {
    BeginPicture(nowUs);
    return MayShow(dueUs, role);
  }
  // A waiting frame as the pacer first saw it.
  struct Sighting {
    // 0 for a frame due at once (a redraw); none when no frame waits.
    std::optional<std::int64_t> dueUs;
    // How long before it was due.
    std::int64_t leadUs = 0;
    // Its time in the media, as mpv reported it then; none while paused, seeking or rewinding.
    std::optional<double> frameMs;
  };
  // Whether a waiting frame is taken without being shown: past the next cut (its time is the one
  // the leap fires on), or from before a seek asked for but not yet begun. mpv hands the frames of
  // playing on over ahead of their time, the first one of a seek when it is due already.
  static bool Discards(const Sighting& frame, bool seekPending, std::optional<double> nextCutMs) {
    if (!frame.dueUs) return false;
    if (seekPending) return *frame.dueUs == 0 || frame.leadUs > 0;
    return frame.frameMs && nextCutMs && *frame.frameMs > *nextCutMs + cutToleranceMs;
  }
  // A reckoned time carries the jitter of mpv's due times: the frame that holds the cut's time may
  // come out a little past it. Far below the gap between two frames of any video.
  static constexpr double cutToleranceMs = 4;
  static bool Discards(const MpvPlayer& player, const Sighting& frame) {
    return Discards(frame, player.SeekPending(), player.NextCutMs());
  }
  // A new frame's time in the media, from mpv's report and the frame its player handed over
  // before it (in the same stretch of play; default when none). mpv reports a time a little after
  // it hands the frame over, later still under load: a report that has not moved on from the
  // frame before by half a frame is that frame's, and the new one's time is reckoned from the two
  // frames' due times at mpv's speed, by which mpv sets them.
  static std::optional<double> FrameMsOf(const Sighting& before, std::int64_t dueUs,
                                         std::optional<double> reportedMs, double speed);

 private:
  // A follower's frame due within half a frame of the leader's shown one is its twin; half a frame
  // is reckoned from the leader's last two frames, 30 fps until there are two.
  static constexpr std::int64_t defaultTwinToleranceUs = 16000;

  struct Waiting {
    MpvPlayer* player;
    Role role;
    std::optional<std::int64_t> dueUs;
    // The waiting frame's time in the media, as mpv reported it when the frame came.
    std::optional<double> frameMs;
    bool shown = false;
    bool discarded = false;
  };
  // The frame each player has waiting, as first seen, and the last one seen with a time in the
  // media during the player's current stretch of play.
  struct Arrival {
    const MpvPlayer* player;
    Sighting frame;
    Sighting lastTimed;
    std::uint64_t stretch = 0;
  };
  // A timed frame a player showed: when it was due, and its time in the media.
  struct Shown {
    const MpvPlayer* player;
    std::int64_t dueUs;
    double frameMs;
    std::int64_t atUs;
  };

  // Each renderer once, at the size of its first display.
  template <class Renderer, class RendererFor>
  static std::vector<Job<Renderer>> JobsFor(const std::vector<StageDrawItem>& items, qreal pixelRatio,
                                            RendererFor rendererFor) {
    std::vector<Job<Renderer>> jobs;
    for (const StageDrawItem& item : items) {
      Renderer* renderer = item.still ? nullptr : rendererFor(item.player);
      if (!renderer || Planned(jobs, renderer)) continue;
      jobs.push_back({renderer, StageComposition::RenderSize(item.displaySize * pixelRatio, renderer->VideoSize())});
    }
    return jobs;
  }

  template <class Renderer>
  static bool Planned(const std::vector<Job<Renderer>>& jobs, const Renderer* renderer) {
    return std::ranges::any_of(jobs, [renderer](const Job<Renderer>& job) { return job.renderer == renderer; });
  }

  template <class Renderer, class Table>
  static void RefreshUndrawn(const std::vector<Job<Renderer>>& jobs, Table& renderers) {
    renderers.ForEach([&jobs](const MpvPlayer&, Renderer& renderer) {
      if (!Planned(jobs, &renderer)) renderer.Refresh();
    });
  }

  void KeepFollowersOnTime(const std::vector<Waiting>& waiting);
  Sighting SightingOf(const MpvPlayer& player, std::optional<std::int64_t> dueUs, std::int64_t nowUs);

  template <class Renderer>
  static Role RoleOf(const Renderer& renderer, const std::vector<Job<Renderer>>& jobs) {
    const MediaPlayer* leader = renderer.Player().ClockLeader();
    const auto rendered = [&jobs](const MediaPlayer* player) {
      return std::ranges::any_of(jobs, [player](const Job<Renderer>& job) {
        return static_cast<const MediaPlayer*>(&job.renderer->Player()) == player;
      });
    };
    if (leader && leader != &renderer.Player() && rendered(leader)) return Role::Follower;
    const bool leads = std::ranges::any_of(
        jobs, [&renderer](const Job<Renderer>& job) { return job.renderer->Player().ClockLeader() == &renderer.Player(); });
    return leads ? Role::Leader : Role::Own;
  }

  ClockDrift drift;
  std::optional<Shown> leaderShown;
  std::vector<Arrival> arrivals;
  std::int64_t now = 0;
  std::optional<std::int64_t> leaderShownDueUs;
  std::int64_t leaderShownAtUs = 0;
  std::int64_t twinToleranceUs = defaultTwinToleranceUs;
};

}  // namespace marvisto
