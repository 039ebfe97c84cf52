#pragma once

#include <string>

#include "platform/engine/Event.h"
#include "playback/VideoPanel.h"

namespace marvisto {

// Raised with the source's path, its playlist uid and the screen it is on.
using OnVideoSetEvent = engine::Event<std::string, int, VideoPanel>;

}  // namespace marvisto
