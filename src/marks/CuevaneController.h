#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "marks/AnnotationDisplay.h"
#include "marks/MarkListenerFactory.h"
#include "model/MarkType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "playback/VideoPanel.h"

class QLabel;

namespace marvisto {

class Cuevane;
class MediaPlayer;
class VideoPanelController;

// Owns the current presentation and makes its marks happen: every frame it feeds the current
// screen's time to the document, and the listeners it attached carry out what fires.
class CuevaneController : public engine::Component {
 public:
  // Raised by a mark's listener just before it acts, with the firing mark's type and data.
  using MarkFiredEvent =
      engine::Event<MarkType, float, const std::optional<std::vector<float>>&, const std::optional<std::string>&>;

  // annotationText may be null; its parent widget is the annotation panel.
  explicit CuevaneController(VideoPanelController& videoPanelController, QLabel* annotationText = nullptr);

  void Start() override;
  void Update() override;

  void CheckMarks(float t);
  void RegisterMarkOnChangedListener(const std::string& path, MarkType type);
  float LastTime() const { return lastTime; }

  // A new, empty presentation for the screens as they are laid out now.
  void SetNewCuevane();
  // Listeners belong to the previous document's marks, so none count as registered any more.
  void SetDocument(std::shared_ptr<Cuevane> document);
  const std::shared_ptr<Cuevane>& cuevane() const { return document; }

  void HandleVideoSentToPanel(const std::string& path, int uid, const VideoPanel& panel);
  void ApplyCollectionVolume(const std::string& path, int uid);

  // What the jump and loop listeners do; the loop listener calls LoopBackTo only when no loop wait is on.
  void JumpTo(float target);
  void LoopBackTo(float loopStart);

  bool IsAfterSeekRunning() const { return isAfterSeekRunning; }
  bool WaitingOnLoop() const { return waitingOnLoop; }
  float ResumeTime() const { return resumeTime; }
  const std::set<std::pair<std::string, MarkType>>& RegisteredListeners() const { return registeredListeners; }
  VideoPanelController& GetVideoPanelController() const { return videoPanelController; }
  AnnotationDisplay& GetAnnotationDisplay() { return annotationDisplay; }

  MarkFiredEvent onMarkFired;

  // For the debug overlay: the time of the last check, and whether a document was there.
  float VphTime = 0;
  bool checks = false;

 private:
  void ExamineMarks(float t);
  void ResetRatesAfterMovingBack();
  void SeekAllPlayers(double timeMs);
  MediaPlayer* CurrentPlayer() const;
  engine::Routine AfterSeek(MediaPlayer* player, double targetMs);

  VideoPanelController& videoPanelController;
  std::shared_ptr<Cuevane> document;
  float lastTime = 0;
  bool isAfterSeekRunning = false;
  bool waitingOnLoop = false;
  float resumeTime = 0;
  std::set<std::pair<std::string, MarkType>> registeredListeners;
  AnnotationDisplay annotationDisplay;
  MarkListenerFactory listenerFactory;
};

}  // namespace marvisto
