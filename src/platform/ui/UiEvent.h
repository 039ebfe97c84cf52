#pragma once

#include "platform/ui/Geometry.h"

namespace marvisto {

// The kinds of pointer, drag and selection events a control can receive.
enum class UiEventKind {
  BeginDrag,
  Cancel,
  Deselect,
  Drag,
  Drop,
  EndDrag,
  InitializePotentialDrag,
  Move,
  PointerClick,
  PointerDown,
  PointerEnter,
  PointerExit,
  PointerUp,
  Scroll,
  Select,
  Submit,
  UpdateSelected,
};

inline constexpr int uiEventKindCount = 17;

// One such event: where the pointer is in the control, and how far it moved or scrolled.
struct UiEvent {
  UiEventKind kind = UiEventKind::PointerEnter;
  Vector2 position;
  Vector2 delta;
};

}  // namespace marvisto
