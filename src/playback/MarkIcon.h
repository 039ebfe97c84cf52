#pragma once

#include <QColor>
#include <QPixmap>
#include <cstdint>
#include <optional>
#include <string>

#include "model/MarkType.h"

namespace marvisto {

// Names one icon placed on the seek bar; never reused while the placer lives.
using MarkIconId = std::uint64_t;

// How an icon stands relative to its time. Values above Right behave as Centered.
enum class MarkIconOffset : int {
  Centered = 0,
  // Ends at the time.
  Left = 1,
  // Starts at the time.
  Right = 2,
};

// Which end of a mark the icon marks.
enum class MarkIconPosition : int { Start = 0, End = 1, Single = 2 };

// One entry of the icon table, and, in the copies the placer keeps, one placed icon.
struct MarkIcon {
  std::string name;
  MarkIconOffset offset = MarkIconOffset::Centered;
  MarkType markType = MarkType::Speed;
  MarkIconPosition position = MarkIconPosition::Single;
  // A null picture is drawn as a plain marker in the kind's colour.
  QPixmap icon;
  // Set in placed copies only.
  std::optional<MarkIconId> iconObject;
  double fraction = 0;
  std::string toolTip;
};

// What a mark without a picture of its own is drawn in.
QColor MarkKindColour(MarkType type);

}  // namespace marvisto
