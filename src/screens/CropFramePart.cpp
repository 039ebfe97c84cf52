/*
 * Maps crop frame parts to names, names back to parts, and parts to pointer shapes. One table
 * serves both name lookups, so the two directions agree.
 */
#include "screens/CropFramePart.h"

#include <array>
#include <utility>

namespace marvisto {
namespace {

// A new part needs a row here and a larger array size; a missing row would be filled with Body and
// an empty name.
constexpr std::array<std::pair<CropFramePart, std::string_view>, 9> partNames{{
    {CropFramePart::Body, "Zoom Mark Crop Area"},
    {CropFramePart::NWCorner, "NW Corner"},
    {CropFramePart::NECorner, "NE Corner"},
    {CropFramePart::SWCorner, "SW Corner"},
    {CropFramePart::SECorner, "SE Corner"},
    {CropFramePart::NorthSide, "North Side"},
    {CropFramePart::SouthSide, "South Side"},
    {CropFramePart::WestSide, "West Side"},
    {CropFramePart::EastSide, "East Side"},
}};

}  // namespace

std::string_view CropFramePartName(CropFramePart part) {
  for (const auto& [known, name] : partNames) {
    if (known == part) return name;
  }
  // A part without a row gives an empty view. Found names point at string literals and stay valid.
  return {};
}

std::optional<CropFramePart> CropFramePartNamed(std::string_view name) {
  for (const auto& [part, known] : partNames) {
    // The match is exact, including case and spaces.
    if (known == name) return part;
  }
  return std::nullopt;
}

CropPointerType PointerTypeOf(std::optional<CropFramePart> part) {
  if (!part) return CropPointerType::None;
  switch (*part) {
    case CropFramePart::Body: return CropPointerType::Move;
    // Opposite corners share a diagonal, so they share a shape.
    case CropFramePart::NWCorner:
    case CropFramePart::SECorner: return CropPointerType::DiagonalNwSe;
    case CropFramePart::NECorner:
    case CropFramePart::SWCorner: return CropPointerType::DiagonalNeSw;
    case CropFramePart::NorthSide:
    case CropFramePart::SouthSide: return CropPointerType::Vertical;
    case CropFramePart::WestSide:
    case CropFramePart::EastSide: return CropPointerType::Horizontal;
  }
  // Reached only by a value outside the listed parts.
  return CropPointerType::None;
}

}  // namespace marvisto
