#include "playback/WebCamDisplay.h"

#include <utility>

#include "platform/media/MediaPlayer.h"
#include "platform/ui/DisplaySurface.h"
#include "platform/ui/VideoTexture.h"
#include "playback/VideoPanel.h"

namespace marvisto {

namespace {

constexpr float halfTurn = 180;

}  // namespace

WebCamDisplay::WebCamDisplay(PlatformCheck platformCheck) : platformCheck(std::move(platformCheck)) {}

void WebCamDisplay::Set(const VideoPanel& panel, VideoTexture& texture) {
  if (!panel.displaySurface) return;
  panel.displaySurface->SetTexture(&texture);
  if (!platformCheck.IsMobile()) panel.displaySurface->Transform().rotationY = halfTurn;
  if (texture.Feed()) texture.Feed()->Play();
}

void WebCamDisplay::Clear(const VideoPanel& panel, VideoTexture& texture) {
  if (panel.displaySurface && panel.displaySurface->Texture() == &texture) panel.displaySurface->SetTexture(nullptr);
  if (texture.Feed()) texture.Feed()->Stop();
  if (panel.displaySurface) panel.displaySurface->Transform().rotationY = 0;
  texture.Release();
}

}  // namespace marvisto
