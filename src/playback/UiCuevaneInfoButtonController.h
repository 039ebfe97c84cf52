#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/MarkType.h"
#include "playback/MarkIconContainer.h"
#include "playback/MarkListRow.h"

class QScrollArea;

namespace marvisto {

class CuevaneInfoButton;
class VideoPanelController;

// Keeps the mark list: one row per mark, ordered by time, in a scroll area whose content it sets
// up. Clicking a row seeks every screen to its mark. New rows are put in order once the current
// event has been handled, all in one merge. Rows are data: only the rows in and near the list's
// view have a row widget, taken from a small pool as the view moves, so a list of a million marks
// costs what a few dozen widgets cost.
class UiCuevaneInfoButtonController {
 public:
  explicit UiCuevaneInfoButtonController(QScrollArea& markList, MarkIconContainer icons = MarkIconContainer::Standard());
  ~UiCuevaneInfoButtonController();
  UiCuevaneInfoButtonController(const UiCuevaneInfoButtonController&) = delete;
  UiCuevaneInfoButtonController& operator=(const UiCuevaneInfoButtonController&) = delete;

  // For jumps and loops, time is the start and value the end. Rows of equal times keep the order
  // of adding. The remove action runs onRemove, then the row leaves the list. Throws
  // std::invalid_argument naming a type outside the known kinds.
  MarkListRow* AddButton(double time, double value, int repeatCount, const std::string& label, MarkType type,
                         std::function<void()> onRemove, std::function<void()> onEdit);
  void RemoveAll();
  void RenameAll(const std::string& name);
  // Takes one row away; a row not in the list is ignored.
  void RemoveButton(MarkListRow* row);

  // In the order of adding.
  std::vector<MarkListRow*> InfoButtons() const;
  // In the list's order, top first.
  std::vector<MarkListRow*> ListedButtons() const;
  // The widget that shows a row in or near the view, else none.
  CuevaneInfoButton* ShownButton(const MarkListRow* row) const;

  MarkIconContainer icons;
  VideoPanelController* vpc = nullptr;

 private:
  // Past this, a list is taller than a widget may be: its rows are placed around the view at their
  // own spacing, and the scroll bar stands for proportionally more of the list.
  static constexpr int tallestContent = 1 << 23;

  void SchedulePlacing();
  void PlaceRows();
  void ShowButtonsInView();
  void ShowRow(CuevaneInfoButton& button, const std::shared_ptr<MarkListRow>& row);
  int RowHeight(const MarkListRow& row);
  void Forget(MarkListRow* row);

  // Guarded: the list may go before its controller, taking the widgets with it.
  QPointer<QWidget> content;
  // Sees the list scroll and resize; it goes with the list.
  QPointer<QObject> viewWatcher;
  std::vector<std::shared_ptr<MarkListRow>> added;
  // In time order; `pending` are added since the last merge.
  std::vector<std::shared_ptr<MarkListRow>> listed;
  std::vector<std::shared_ptr<MarkListRow>> pending;
  bool placingScheduled = false;
  // The top of each listed row in the whole list, and past the last its end.
  std::vector<std::int64_t> tops;
  std::map<std::pair<int, float>, int> heights;
  std::vector<CuevaneInfoButton*> pool;
  std::vector<std::shared_ptr<MarkListRow>> shownRows;
};

}  // namespace marvisto
