#pragma once

#include <optional>
#include <string_view>

namespace marvisto {

// The body and the eight handles of the crop frame; north is the top edge, west the left.
enum class CropFramePart { Body, NWCorner, NECorner, SWCorner, SECorner, NorthSide, SouthSide, WestSide, EastSide };

// The pointer shape that tells what a drag there does.
enum class CropPointerType : int {
  Move = 0,
  // For the NW and SE corners.
  DiagonalNwSe = 1,
  // For the NE and SW corners.
  DiagonalNeSw = 2,
  Vertical = 3,
  Horizontal = 4,
  None = 5,
};

// "Zoom Mark Crop Area", "NW Corner", ..., "North Side", ...
std::string_view CropFramePartName(CropFramePart part);
std::optional<CropFramePart> CropFramePartNamed(std::string_view name);
CropPointerType PointerTypeOf(std::optional<CropFramePart> part);

}  // namespace marvisto
