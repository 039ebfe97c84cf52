#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace marvisto {

class DisplaySurface;

// How the screens share the visible area: one; two side by side; two overlaid, a see-through
// screen over an opaque one; three (two above, one centred below); or four in a grid.
enum class ScreenLayout { One, SideBySide, Overlaid, Three, Grid };

// The opacity the upper screen of the overlaid layout starts with.
constexpr float overlaidScreenAlpha = 0.5F;

int ScreenCountOf(ScreenLayout layout);
// A presentation made for several screens gets one screen per video, up to the grid's four.
ScreenLayout LayoutForVideoCount(std::size_t videoCount);
std::string_view ScreenLayoutName(ScreenLayout layout);
// The layout's word in a presentation file ("sideBySide", "overlaid", "three", "grid", "one"), and back.
std::string_view ScreenLayoutKey(ScreenLayout layout);
std::optional<ScreenLayout> ScreenLayoutFromKey(std::string_view key);

// Places the screens (first screen first) for the layout: the screens it uses are shown and
// anchored, the others hidden.
void ApplyScreenLayout(ScreenLayout layout, std::span<DisplaySurface* const> screens);

}  // namespace marvisto
