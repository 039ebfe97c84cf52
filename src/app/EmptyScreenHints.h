#pragma once

#include <QLabel>
#include <array>

#include "app/ScreenSet.h"

namespace marvisto {

class Stage;

// Over every shown screen that has nothing to show, a hint saying how to fill it.
class EmptyScreenHints {
 public:
  static constexpr const char* hintText = "Empty screen\nDrop a video file here, or add one with the bar above";

  EmptyScreenHints(ScreenSet& screens, Stage& stage, QWidget& parent);

  // Follows the layout and what the screens show; called once per frame.
  void Update();
  const QLabel& Hint(int screen) const { return *hints[screen]; }

 private:
  ScreenSet& screens;
  Stage& stage;
  std::array<QLabel*, ScreenSet::screenCount> hints{};
};

}  // namespace marvisto
