#pragma once

#include <string>
#include <vector>

#include "screens/ScreenLayout.h"

namespace marvisto {

class Cuevane;

// What a presentation puts on its screens when it plays: the layout and the sources, first
// screen first.
struct ShownScreens {
  ScreenLayout layout = ScreenLayout::One;
  std::vector<std::string> sources;
};

// The screens the document keeps; without them, one screen per video for a multi-screen document
// (up to four), else the first video alone. Sources that are no local or web video are left out.
ShownScreens ShownScreensOf(const Cuevane& document);
// The document keeps more than one screen.
bool KeepsSeveralScreens(const Cuevane& document);

}  // namespace marvisto
