/*
 * Swaps a webcam texture onto a panel's display surface and back off, and opens the list of
 * webcams to choose from. Set and Clear are a pair: the turn that Set gives the surface is undone
 * by Clear.
 */
#include "playback/WebCamDisplay.h"

#include <QWidget>
#include <utility>

#include "platform/ui/DisplaySurface.h"
#include "platform/ui/VideoTexture.h"
#include "playback/VideoPanel.h"
#include "playback/WebcamSelectionList.h"
#include "services/ModalPanel.h"

namespace marvisto {

namespace {

constexpr float halfTurn = 180;

}  // namespace

WebCamDisplay::WebCamDisplay(PlatformCheck platformCheck) : platformCheck(std::move(platformCheck)) {}

void WebCamDisplay::Set(const VideoPanel& panel, VideoTexture& texture) {
  // Without a surface the webcam is not started either.
  if (!panel.displaySurface) return;
  panel.displaySurface->SetTexture(&texture);
  if (!platformCheck.IsMobile()) panel.displaySurface->Transform().rotationY = halfTurn;
  texture.Start();
}

void WebCamDisplay::Clear(const VideoPanel& panel, VideoTexture& texture) {
  // Another picture may have replaced the webcam's by now, and that one must stay. The rotation
  // below is reset in either case.
  if (panel.displaySurface && panel.displaySurface->Texture() == &texture) panel.displaySurface->SetTexture(nullptr);
  texture.Stop();
  if (panel.displaySurface) panel.displaySurface->Transform().rotationY = 0;
  texture.Release();
}

}  // namespace marvisto

namespace marvisto {

void WebCamDisplay::ShowWebcamSelection() {
  if (!webCamSelectionPanel) return;
  if (WebcamSelectionList::OptionCount(*webCamSelectionPanel) == 0) {
    // True only when anyWebcam is set and returns false, which picks between the two messages.
    const bool none = anyWebcam && !anyWebcam();
    if (ModalPanel* panel = ModalPanel::Instance()) {
      panel->Choice(none ? noWebcamMessage : noMoreWebcamsMessage, [] {}, "OK");
    }
    return;
  }
  webCamSelectionPanel->show();
  webCamSelectionPanel->raise();
}

}  // namespace marvisto
