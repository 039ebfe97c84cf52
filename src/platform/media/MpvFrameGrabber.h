#pragma once

#include <QImage>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/media/MediaPlayer.h"

struct mpv_event;
struct mpv_handle;

namespace marvisto {

class MpvClient;

// Takes still frames with a headless handle of its own, so the player it serves keeps playing
// undisturbed. Requests are served one at a time, in order; a file stays loaded for the next one.
class MpvFrameGrabber {
 public:
  MpvFrameGrabber();
  ~MpvFrameGrabber();
  MpvFrameGrabber(const MpvFrameGrabber&) = delete;
  MpvFrameGrabber& operator=(const MpvFrameGrabber&) = delete;

  // done gets the frame, or a null image on failure, on the main thread and never inside this call.
  void Grab(const std::string& pathOrUrl, double timeMs, MediaPlayer::FrameCallback done);

  // The frame a handle shows now, or a null image when it has none. Waits for the handle's core.
  static QImage Screenshot(mpv_handle* handle);

 private:
  struct Request {
    std::string pathOrUrl;
    double timeMs;
    MediaPlayer::FrameCallback done;
  };

  void OnEvent(const mpv_event& event);
  void OnCommandReply(const mpv_event& event);
  void OnFileEnded(const mpv_event& event);
  void StartNext();
  void Finish(const QImage& frame);
  std::uint64_t NextReplyId(std::uint64_t& slot);

  std::unique_ptr<MpvClient> client;
  std::deque<Request> requests;
  bool busy = false;
  std::string loadedPath;
  bool loaded = false;
  std::optional<std::int64_t> entryId;
  std::optional<std::int64_t> startedEntryId;
  std::uint64_t lastReplyId = 0;
  std::uint64_t loadReplyId = 0;
  std::uint64_t seekReplyId = 0;
  std::uint64_t shotReplyId = 0;
  // The next playback restart shows the requested frame.
  bool awaitingRestart = false;
};

}  // namespace marvisto
