/*
 * Runs the alignment as one routine over four marks. Each step prompts, waits until the confirm
 * callback clears waitingForApply, stores the marker's position and asks again if StepIsRefused.
 * Meanwhile pointer drags move the marker; SetCursorStartPosition has to come before a drag's
 * first DragAlignmentMarker, which applies the difference from the previous pointer position.
 * After the last mark the panel is adjusted, the controls are released and the backdrop colour is
 * taken from the video.
 */
#include "screens/VideoAlignmentTool.h"

#include <QSlider>
#include <QWidget>
#include <cmath>

#include "platform/engine/Wait.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StillTexture.h"

namespace marvisto {
namespace {

constexpr int webcamSteps = 2;

}  // namespace

const std::vector<std::string>& VideoAlignmentTool::Prompts() {
  static const std::vector<std::string> prompts{
      "Move the marker to the top of the person in the webcam.",
      "Move the marker to the bottom of the person in the webcam.",
      "Move the marker to the top of the person in the background video.",
      "Move the marker to the bottom of the person in the background video.",
  };
  return prompts;
}

std::string VideoAlignmentTool::RefusedPrompt(int step) {
  return std::string(tooClosePrompt) + " " + Prompts().at(step);
}

void VideoAlignmentTool::StartAlignment() {
  // An unset sourcesPresent counts as nothing to align.
  if (aligning || !sourcesPresent || !sourcesPresent()) return;
  SetControlsLocked(true);
  // ApplyAlignment adds to the panel's current position and multiplies its current scale, so both
  // are put back to neutral before a mark is taken.
  ResetVideoPanel();
  procedure = StartRoutine(VideoAlignmentProcedure());
}

void VideoAlignmentTool::CancelAlignment() {
  if (!aligning) return;
  // The routine is stopped before its state is reset; otherwise it could wake on waitingForApply
  // turning false and take the centred marker as a mark.
  if (procedure) StopRoutine(*procedure);
  procedure.reset();
  if (alignmentMarker) alignmentMarker->anchoredPosition = {0, 0};
  waitingForApply = false;
  Finish();
}

void VideoAlignmentTool::Finish() {
  if (alignmentMarker) alignmentMarker->SetActive(false);
  HidePlacedMarkers();
  SetOverlayOpacity(0.5F);
  SetControlsLocked(false);
  aligning = false;
}

void VideoAlignmentTool::ResetVideoPanel() {
  if (videoPanel) {
    videoPanel->anchoredPosition = {0, 0};
    videoPanel->pivot = {0.5F, 0.5F};
    videoPanel->localScale = {1, 1};
  }
  if (maskColour) maskColour->SetColour(Qt::black);
}

engine::Routine VideoAlignmentTool::VideoAlignmentProcedure() {
  aligning = true;
  const int steps = static_cast<int>(Prompts().size());
  for (int step = 0; step < steps; ++step) {
    // The overlay is opaque for the two webcam steps and fully transparent for the two video
    // steps, so it does not cover the video while that is being marked.
    SetOverlayOpacity(step < webcamSteps ? 1.0F : 0.0F);
    if (alignmentMarker) alignmentMarker->SetActive(true);
    Prompt(Prompts()[step]);
    for (;;) {
      co_await engine::Until([this] { return !waitingForApply; });
      if (alignmentMarker) markerPositions[step] = alignmentMarker->anchoredPosition;
      if (!StepIsRefused(step)) break;
      // The marker stays where it is, so the user only has to move it on.
      Prompt(RefusedPrompt(step));
    }
    ShowPlacedMarker(step);
    if (alignmentMarker) alignmentMarker->anchoredPosition = {0, 0};
  }
  ApplyAlignment();
  Finish();
  procedure.reset();
  MatchBackgroundColour();
}

// Marks nearly on top of each other, or a last mark that gives no usable scale, cannot be applied:
// the step is asked again rather than shrinking, blowing up or flipping the video.
bool VideoAlignmentTool::StepIsRefused(int step) const {
  // Steps 0 and 2 have no partner mark yet. Step 1 checks the webcam pair alone, and step 3 checks
  // all four marks together with the resulting scale.
  if (step == 1) return !VideoAlignment::FarEnoughApart(markerPositions[0], markerPositions[1], HalfArea());
  if (step == 3) return !VideoAlignment::FromMarkers(markerPositions, HalfArea()).has_value();
  return false;
}

Vector2 VideoAlignmentTool::HalfArea() const {
  if (!videoPanelMask) return VideoAlignment::halfArea;
  const Vector2 size = videoPanelMask->RootRect().Size();
  // FromMarkers divides by this value, so an area without width or height falls back to the
  // default.
  return size.x > 0 && size.y > 0 ? size * 0.5F : VideoAlignment::halfArea;
}

void VideoAlignmentTool::ApplyAlignment() {
  const std::optional<VideoAlignment> alignment = VideoAlignment::FromMarkers(markerPositions, HalfArea());
  if (!videoPanel || !alignment) return;
  videoPanel->pivot = alignment->pivot;
  videoPanel->anchoredPosition = videoPanel->anchoredPosition + alignment->move;
  videoPanel->localScale = videoPanel->localScale * alignment->scale;
}

void VideoAlignmentTool::MatchBackgroundColour() {
  if (!videoPlayer || !maskColour) return;
  videoPlayer->ExtractFrame(videoPlayer->CurrentTimeMs(), [this](const QImage& frame) {
    // A null frame leaves the backdrop as it was, which is black after ResetVideoPanel.
    if (!frame.isNull() && maskColour) maskColour->SetColour(AverageColour(frame));
  });
}

QColor VideoAlignmentTool::AverageColour(const QImage& picture) {
  // Format_RGB32 stores each pixel as one 32-bit QRgb, which the cast of the scan line below
  // depends on.
  const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
  double red = 0, green = 0, blue = 0;
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      red += qRed(line[x]);
      green += qGreen(line[x]);
      blue += qBlue(line[x]);
    }
  }
  // An empty picture divides by 1 and comes out black. One black and one white pixel average 127.5
  // per channel, which rounds to 128.
  const double count = std::max(1.0, static_cast<double>(pixels.width()) * pixels.height());
  return QColor(static_cast<int>(std::lround(red / count)), static_cast<int>(std::lround(green / count)),
                static_cast<int>(std::lround(blue / count)));
}

void VideoAlignmentTool::SetCursorStartPosition(Vector2 pointer) { previousPointerPosition = pointer; }

void VideoAlignmentTool::DragAlignmentMarker(Vector2 pointer) {
  if (!alignmentMarker) return;
  // Kept so that RevertMarkerIfOutside can take this move back.
  previousMarkerPosition = alignmentMarker->anchoredPosition;
  alignmentMarker->anchoredPosition = alignmentMarker->anchoredPosition + (pointer - previousPointerPosition);
  previousPointerPosition = pointer;
  RevertMarkerIfOutside();
}

void VideoAlignmentTool::RevertMarkerIfOutside() {
  if (!alignmentMarker || !videoPanelMask) return;
  const Vector2 half = videoPanelMask->RootRect().Size() * 0.5F;
  const Vector2 at = alignmentMarker->anchoredPosition;
  // A move that leaves the area on either axis is undone whole, not clamped: with a half width of
  // 710, a drag from 700 to 715 puts the marker back at 700.
  if (std::abs(at.x) > half.x || std::abs(at.y) > half.y) alignmentMarker->anchoredPosition = previousMarkerPosition;
}

void VideoAlignmentTool::ShowPlacedMarker(int step) {
  // The list may be shorter than the number of steps or hold null entries; such steps show no
  // placed mark.
  if (step >= static_cast<int>(placedMarkers.size()) || !placedMarkers[step]) return;
  placedMarkers[step]->anchoredPosition = markerPositions[step];
  placedMarkers[step]->SetActive(true);
}

void VideoAlignmentTool::HidePlacedMarkers() {
  for (RectTransform* placed : placedMarkers) {
    if (placed) placed->SetActive(false);
  }
}

void VideoAlignmentTool::SetOverlayOpacity(float opacity) {
  if (webcamAlphaSlider) webcamAlphaSlider->setValue(static_cast<int>(std::lround(opacity * 100)));
}

void VideoAlignmentTool::SetControlsLocked(bool locked) {
  for (QWidget* control : lockedControls) {
    if (control) control->setEnabled(!locked);
  }
}

void VideoAlignmentTool::Prompt(const std::string& text) {
  // Raised before the prompt is shown, so a confirm that arrives during the call is not
  // overwritten.
  waitingForApply = true;
  if (showAlignmentPrompt) showAlignmentPrompt(text, [this] { waitingForApply = false; });
}

}  // namespace marvisto
