#pragma once

#include <optional>
#include <vector>

#include "playback/MarkIcon.h"

namespace marvisto {

// The table of icons per mark kind and end, shared by the seek bar and the mark list.
class MarkIconContainer {
 public:
  MarkIconContainer() = default;
  explicit MarkIconContainer(std::vector<MarkIcon> markIcons) : markIcons(std::move(markIcons)) {}

  // The editor's table: every kind has a centred Single icon; jumps and loops also have a Start
  // icon that starts at its time and an End icon that ends at it.
  static MarkIconContainer Standard();

  // The first entry of that kind and end.
  std::optional<MarkIcon> Find(MarkType type, MarkIconPosition position) const;

  std::vector<MarkIcon> markIcons;
};

}  // namespace marvisto
