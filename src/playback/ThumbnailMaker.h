#pragma once

#include <QImage>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/media/MediaPlayer.h"
#include "playback/FirstPictureGate.h"

namespace marvisto {

// Makes the playlist's thumbnails one source at a time with a player of its own: a still from
// half-way through a video, or word that the source is audio. A source that fails to open, or
// says nothing for a while, gets no picture.
class ThumbnailMaker : public engine::Component {
 public:
  // A null frame when there is no picture; audio is true for sources known as audio.
  using Done = std::function<void(const QImage& frame, bool audio)>;

  static constexpr float extractDelaySeconds = 0.75F;
  static constexpr float giveUpSeconds = 10;

  // Requests made before `firstPicture` opens wait for it; null makes them at once.
  explicit ThumbnailMaker(MediaPlayer* thumbnailPlayer, const FirstPictureGate* firstPicture = nullptr);
  ~ThumbnailMaker() override;

  void Make(const std::string& path, Done done);
  std::size_t Waiting() const { return requests.size(); }

 private:
  struct Request {
    std::string path;
    Done done;
  };

  void StartNext();
  void OnPlayerEvent(MediaPlayerEvent event, int errorCode);
  void Finish(const QImage& frame, bool audio);
  engine::Routine ExtractFrame(int serial);
  engine::Routine GiveUp(int serial);
  engine::Routine StartAfterFirstPicture();

  MediaPlayer* thumbnailPlayer;
  const FirstPictureGate* firstPicture;
  bool waitingForFirstPicture = false;
  engine::ListenerId listener = 0;
  std::deque<Request> requests;
  bool busy = false;
  // Bumped per request, so a late still or time-out of an earlier one falls away.
  int serial = 0;
  std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace marvisto
