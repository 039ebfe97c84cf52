#pragma once

#include <QColor>
#include <QImage>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineHandle.h"
#include "platform/ui/Geometry.h"
#include "screens/VideoAlignment.h"

class QSlider;
class QWidget;

namespace marvisto {

class MediaPlayer;
class RectTransform;
class StillTexture;

// Brings the person in the background video to the place and size of the person in the webcam
// overlay: the user marks the top and bottom of each with one draggable marker, confirming each
// step, and the video's panel is then moved and scaled; the area around it takes the average
// colour of the video's current frame.
class VideoAlignmentTool : public engine::Component {
 public:
  // Shows the step's prompt; the tool's confirm is to be called when the user confirms.
  using ShowAlignmentPrompt = std::function<void(const std::string& prompt, std::function<void()> onConfirm)>;

  static constexpr const char* tooClosePrompt = "Move the markers further apart.";
  static const std::vector<std::string>& Prompts();
  // What a refused step says: why, and again which mark it asks for.
  static std::string RefusedPrompt(int step);

  // Positioned by its anchored position from the mask's centre; inactive while hidden.
  RectTransform* alignmentMarker = nullptr;
  // Show the marks of the steps already taken, one each, where they were placed.
  std::vector<RectTransform*> placedMarkers;
  // The background video's panel, which is moved and scaled.
  RectTransform* videoPanel = nullptr;
  // The first screen's mask: the marker stays inside it, and its colour is the backdrop.
  RectTransform* videoPanelMask = nullptr;
  StillTexture* maskColour = nullptr;
  // The overlay's opacity, 0 to 100.
  QSlider* webcamAlphaSlider = nullptr;
  // Plays the background video.
  MediaPlayer* videoPlayer = nullptr;
  ShowAlignmentPrompt showAlignmentPrompt;
  // Both a background video and a webcam are there to align.
  std::function<bool()> sourcesPresent;
  // Full screen, alignment, help and the two source entries: unavailable while aligning.
  std::vector<QWidget*> lockedControls;

  VideoAlignment::Markers markerPositions{};
  Vector2 previousPointerPosition{};
  Vector2 previousMarkerPosition{};
  bool waitingForApply = false;

  void StartAlignment();
  // Ends the procedure where it is, leaving the video as it was before the last step.
  void CancelAlignment();
  void ResetVideoPanel();
  void ApplyAlignment();
  void MatchBackgroundColour();
  // Pointer positions in layout units, y up.
  void SetCursorStartPosition(Vector2 pointer);
  void DragAlignmentMarker(Vector2 pointer);
  void RevertMarkerIfOutside();
  bool IsAligning() const { return aligning; }

  // The mean red, green and blue of a picture, opaque.
  static QColor AverageColour(const QImage& picture);

 private:
  engine::Routine VideoAlignmentProcedure();
  bool StepIsRefused(int step) const;
  // Marker positions this far from the mask's centre map to pivot 0 and 1.
  Vector2 HalfArea() const;
  void Finish();
  void SetOverlayOpacity(float opacity);
  void ShowPlacedMarker(int step);
  void HidePlacedMarkers();
  void SetControlsLocked(bool locked);
  void Prompt(const std::string& text);

  bool aligning = false;
  std::optional<engine::RoutineHandle> procedure;
};

}  // namespace marvisto
