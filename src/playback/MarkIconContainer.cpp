/*
 * Builds the standard icon table and looks entries up by kind and end. Standard sets no pictures,
 * so its entries keep a null icon and count as plain markers. Find hands out a copy, so a caller
 * can fill in the fields of a placed icon without changing the table.
 */
#include "playback/MarkIconContainer.h"

#include <algorithm>

namespace marvisto {
namespace {

MarkIcon Entry(std::string name, MarkIconOffset offset, MarkType type, MarkIconPosition position) {
  MarkIcon icon;
  icon.name = std::move(name);
  icon.offset = offset;
  icon.markType = type;
  icon.position = position;
  return icon;
}

}  // namespace

MarkIconContainer MarkIconContainer::Standard() {
  std::vector<MarkIcon> table;
  for (MarkType type : {MarkType::Speed, MarkType::Zoom, MarkType::CropZoom, MarkType::Jump, MarkType::Loop,
                        MarkType::Annotation}) {
    const std::string name(MarkTypeName(type));
    table.push_back(Entry(name, MarkIconOffset::Centered, type, MarkIconPosition::Single));
    // The six kinds make ten entries: one Single each, plus a Start and an End for jumps and
    // loops.
    if (type != MarkType::Jump && type != MarkType::Loop) continue;
    table.push_back(Entry(name + " start", MarkIconOffset::Right, type, MarkIconPosition::Start));
    table.push_back(Entry(name + " end", MarkIconOffset::Left, type, MarkIconPosition::End));
  }
  return MarkIconContainer(std::move(table));
}

std::optional<MarkIcon> MarkIconContainer::Find(MarkType type, MarkIconPosition position) const {
  const auto found = std::find_if(markIcons.begin(), markIcons.end(), [&](const MarkIcon& icon) {
    return icon.markType == type && icon.position == position;
  });
  if (found == markIcons.end()) return std::nullopt;
  return *found;
}

}  // namespace marvisto
