#pragma once

namespace marvisto {

// The kind of mark being added; Zoom is the zoom dialogue's state, which makes CropZoom marks.
enum class AddMarkState : int {
  None = 0,
  Jump = 1,
  Zoom = 2,
  Speed = 3,
  Loop = 4,
};

}  // namespace marvisto
