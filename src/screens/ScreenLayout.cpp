/*
 * Turns a layout into anchor rectangles for a row of screens, and maps layouts to screen counts,
 * display names and file keys. ApplyScreenLayout takes the number of used screens from
 * ScreenCountOf and looks up each used screen's rectangle by its index, so that count and the
 * lengths of the anchor tables must agree. Reading a key back goes through ScreenLayoutKey, so
 * both directions share one set of words.
 */
#include "screens/ScreenLayout.h"

#include <array>

#include "platform/ui/DisplaySurface.h"

namespace marvisto {
namespace {

struct Anchors {
  Vector2 min;
  Vector2 max;
};

constexpr Anchors whole{{0, 0}, {1, 1}};
constexpr std::array<Anchors, 2> halves{{{{0, 0}, {0.5F, 1}}, {{0.5F, 0}, {1, 1}}}};
// Reading order: top left, top right, bottom left, bottom right (y points up).
constexpr std::array<Anchors, 4> quarters{
    {{{0, 0.5F}, {0.5F, 1}}, {{0.5F, 0.5F}, {1, 1}}, {{0, 0}, {0.5F, 0.5F}}, {{0.5F, 0}, {1, 0.5F}}}};

// The lower screen spans x from 0.25 to 0.75, so it is as wide as each of the two above and sits
// centred.
constexpr std::array<Anchors, 3> threes{{{{0, 0.5F}, {0.5F, 1}}, {{0.5F, 0.5F}, {1, 1}}, {{0.25F, 0}, {0.75F, 0.5F}}}};

// The index is not checked here, so it must be below ScreenCountOf(layout).
Anchors AnchorsOf(ScreenLayout layout, std::size_t screen) {
  switch (layout) {
    case ScreenLayout::SideBySide: return halves[screen];
    case ScreenLayout::Three: return threes[screen];
    case ScreenLayout::Grid: return quarters[screen];
    case ScreenLayout::One:
    case ScreenLayout::Overlaid: return whole;
  }
  return whole;
}

void Place(DisplaySurface& screen, const Anchors& anchors) {
  RectTransform& transform = screen.Transform();
  transform.anchorMin = anchors.min;
  transform.anchorMax = anchors.max;
  transform.pivot = {0.5F, 0.5F};
  // Zero offsets leave no margin, so the screen fills the rectangle between its anchors.
  transform.SetOffsetMin({0, 0});
  transform.SetOffsetMax({0, 0});
}

}  // namespace

int ScreenCountOf(ScreenLayout layout) {
  switch (layout) {
    case ScreenLayout::One: return 1;
    case ScreenLayout::SideBySide:
    case ScreenLayout::Overlaid: return 2;
    case ScreenLayout::Three: return 3;
    case ScreenLayout::Grid: return 4;
  }
  return 1;
}

// Two videos give SideBySide, never Overlaid; 0 videos give One and 5 give Grid.
ScreenLayout LayoutForVideoCount(std::size_t videoCount) {
  if (videoCount <= 1) return ScreenLayout::One;
  if (videoCount == 2) return ScreenLayout::SideBySide;
  return videoCount == 3 ? ScreenLayout::Three : ScreenLayout::Grid;
}

std::string_view ScreenLayoutName(ScreenLayout layout) {
  switch (layout) {
    case ScreenLayout::One: return "One screen";
    case ScreenLayout::SideBySide: return "Two side by side";
    case ScreenLayout::Overlaid: return "Two overlaid";
    case ScreenLayout::Three: return "Three screens";
    case ScreenLayout::Grid: return "Four in a grid";
  }
  return "";
}

std::string_view ScreenLayoutKey(ScreenLayout layout) {
  switch (layout) {
    case ScreenLayout::One: return "one";
    case ScreenLayout::SideBySide: return "sideBySide";
    case ScreenLayout::Overlaid: return "overlaid";
    case ScreenLayout::Three: return "three";
    case ScreenLayout::Grid: return "grid";
  }
  return "one";
}

// A layout left out of this list would have a key that cannot be read back; an unknown key gives
// nullopt.
std::optional<ScreenLayout> ScreenLayoutFromKey(std::string_view key) {
  for (const ScreenLayout layout :
       {ScreenLayout::One, ScreenLayout::SideBySide, ScreenLayout::Overlaid, ScreenLayout::Three, ScreenLayout::Grid}) {
    if (ScreenLayoutKey(layout) == key) return layout;
  }
  return std::nullopt;
}

void ApplyScreenLayout(ScreenLayout layout, std::span<DisplaySurface* const> screens) {
  const auto used = static_cast<std::size_t>(ScreenCountOf(layout));
  for (std::size_t i = 0; i < screens.size(); ++i) {
    DisplaySurface& screen = *screens[i];
    const bool shown = i < used;
    screen.Transform().SetActive(shown);
    // Only the upper screen of an overlay is see-through; every other layout shows screens whole.
    screen.SetAlpha(layout == ScreenLayout::Overlaid && i == 1 ? overlaidScreenAlpha : 1.0F);
    // With Three and four screens, index 3 stops here, as threes[3] would be past the end.
    if (!shown) continue;
    Place(screen, AnchorsOf(layout, i));
    // Later screens are drawn on top, as their order in the layout says.
    screen.Transform().SetAsLastSibling();
  }
}

}  // namespace marvisto
