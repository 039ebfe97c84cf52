#pragma once

#include <QSize>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/AnnotationOverlay.h"
#include "app/ExportFrame.h"
#include "app/TimelineScene.h"
#include "platform/ui/StageComposition.h"

namespace marvisto {

class Cuevane;

// Plays the presentation as the timeline's dry run does, one output frame per step, and tells
// for each frame what the window would show and play at that play time.
class ExportPlanner {
 public:
  // Each video's duration is its media's own. Throws when the first video never becomes ready.
  ExportPlanner(std::shared_ptr<Cuevane> document, std::vector<TimelineScene::Video> videos, ScreenLayout layout,
                QSize size, int fps, double limitSeconds);

  // The next frame; none once the presentation has ended or reached the limit.
  std::optional<ExportFrame> Next();
  // How many frames the whole export has.
  static std::int64_t CountFrames(const Cuevane& document, std::vector<TimelineScene::Video> videos,
                                  ScreenLayout layout, int fps, double limitSeconds);

 private:
  ExportFrame Describe();
  int ScreenOf(const MediaPlayer* player) const;

  TimelineScene timeline;
  StageComposition composition;
  AnnotationOverlay annotation;
  QSize size;
  std::int64_t frameLimit;
  std::int64_t index = 0;
  bool ended = false;
};

}  // namespace marvisto
