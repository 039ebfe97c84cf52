/*
 * Keeps one mark's values together with the description built from them at construction, so the
 * text is not formatted again when the row is shown. The caller supplies the actions, and pressing
 * a button whose action is empty does nothing.
 */
#include "playback/MarkListRow.h"

#include <algorithm>
#include <utility>

#include "playback/MarkText.h"

namespace marvisto {

MarkListRow::MarkListRow(double time, double value, int repeatCount, std::string label, MarkType type,
                         std::function<void()> onRemove, std::function<void()> onEdit)
    : markTime(time),
      markValue(value),
      repeatCount(repeatCount),
      markType(type),
      information(MarkInformationText(type, time, value, repeatCount)),
      label(std::move(label)),
      onRemove(std::move(onRemove)),
      onEdit(std::move(onEdit)) {}

// Counts the breaks and adds one: a loop's text has two breaks and so three lines.
int MarkListRow::LineCount() const { return static_cast<int>(std::ranges::count(information, '\n')) + 1; }

// Each action is copied first: it may take this row away while it runs.
void MarkListRow::PressRemove() const {
  const std::function<void()> action = onRemove;
  if (action) action();
}

void MarkListRow::PressEdit() const {
  const std::function<void()> action = onEdit;
  if (action) action();
}

void MarkListRow::Click() const {
  const std::function<void()> action = onClick;
  if (action) action();
}

}  // namespace marvisto
