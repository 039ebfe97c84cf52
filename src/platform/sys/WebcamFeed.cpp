#include "platform/sys/WebcamFeed.h"

#include <utility>

namespace marvisto {

WebcamFeed::WebcamFeed(std::string name, std::string url, MpvPlayer::Config config)
    : name(std::move(name)), url(std::move(url)), player(std::make_unique<MpvPlayer>(config)) {}

void WebcamFeed::Start() {
  if (released) return;
  // Opened only now, so a stage can get ready for the picture first and the camera stays off
  // until it is shown.
  if (!player->HasControl()) player->OpenLiveSource(url);
  player->Play();
}

void WebcamFeed::Stop() {
  if (!released) player->Pause();
}

void WebcamFeed::Release() {
  if (released) return;
  released = true;
  player->CloseMedia();
}

}  // namespace marvisto
