#pragma once

#include "platform/engine/Event.h"

namespace marvisto {

class Stage;

// Says on standard output when the stage first draws a frame on every screen that has media, so a
// benchmark can time the start from outside: only when MARVISTO_REPORT_FIRST_PICTURE is set.
class FirstPictureReport {
 public:
  static constexpr const char* variable = "MARVISTO_REPORT_FIRST_PICTURE";
  static constexpr const char* line = "first picture on every screen";

  explicit FirstPictureReport(Stage& stage);
  ~FirstPictureReport();
  FirstPictureReport(const FirstPictureReport&) = delete;
  FirstPictureReport& operator=(const FirstPictureReport&) = delete;

 private:
  void OnFrameSwapped();

  Stage& stage;
  engine::ListenerId listener = 0;
};

}  // namespace marvisto
