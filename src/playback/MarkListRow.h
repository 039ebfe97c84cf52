#pragma once

#include <QString>
#include <functional>
#include <string>

#include "model/MarkType.h"

namespace marvisto {

// One mark of the mark list: what its row says and what its buttons do. Rows are plain data, so a
// list of a million costs no widgets; the list shows the few in view on row widgets of its own.
class MarkListRow {
 public:
  // For jumps and loops the value is the end time. Throws std::invalid_argument naming a type
  // outside the known kinds.
  MarkListRow(double time, double value, int repeatCount, std::string label, MarkType type,
              std::function<void()> onRemove, std::function<void()> onEdit);

  double MarkTime() const { return markTime; }
  double MarkValue() const { return markValue; }
  int RepeatCount() const { return repeatCount; }
  MarkType Type() const { return markType; }
  QString Information() const { return QString::fromStdString(information); }
  QString FileName() const { return QString::fromStdString(label); }
  void SetFileName(std::string name) { label = std::move(name); }
  // Line spacing of the description, as a factor of the font's.
  float LineSpacing() const { return markType == MarkType::Loop ? 0.75F : 1.0F; }
  int LineCount() const;

  // As clicks on the row's remove button, its edit button and the row itself. The remove action
  // takes the row out of its list.
  void PressRemove() const;
  void PressEdit() const;
  void Click() const;

  std::function<void()> onClick;

 private:
  friend class UiCuevaneInfoButtonController;

  double markTime;
  double markValue;
  int repeatCount;
  MarkType markType;
  std::string information;
  std::string label;
  std::function<void()> onRemove;
  std::function<void()> onEdit;
};

}  // namespace marvisto
