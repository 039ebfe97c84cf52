#include "platform/sys/WebcamFeed.h"

#include <utility>

namespace marvisto {

WebcamFeed::WebcamFeed(std::string name, const std::string& url, MpvPlayer::Config config)
    : name(std::move(name)), player(std::make_unique<MpvPlayer>(config)) {
  player->OpenMedia(url);
}

void WebcamFeed::Start() {
  if (!released) player->Play();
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
