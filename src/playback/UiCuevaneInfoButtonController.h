#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "model/MarkType.h"
#include "playback/MarkIconContainer.h"

class QScrollArea;
class QVBoxLayout;

namespace marvisto {

class CuevaneInfoButton;
class VideoPanelController;

// Keeps the mark list: one info button per mark, ordered by time, in a scroll area whose content
// it sets up. Clicking a button seeks every screen to its mark. New buttons appear once the
// current event has been handled, all laid out in one go. Only the buttons in and near the list's
// view are shown; the others keep their place hidden, so what the toolkit does for each shown
// widget (showing, laying out, painting) stays with the few a user can see.
class UiCuevaneInfoButtonController {
 public:
  explicit UiCuevaneInfoButtonController(QScrollArea& markList, MarkIconContainer icons = MarkIconContainer::Standard());
  ~UiCuevaneInfoButtonController();
  UiCuevaneInfoButtonController(const UiCuevaneInfoButtonController&) = delete;
  UiCuevaneInfoButtonController& operator=(const UiCuevaneInfoButtonController&) = delete;

  // For jumps and loops, time is the start and value the end. Buttons of equal times keep the order
  // of adding. The remove action runs onRemove, then the button leaves the list. Throws
  // std::invalid_argument naming a type outside the known kinds.
  CuevaneInfoButton* AddButton(double time, double value, int repeatCount, const std::string& label, MarkType type,
                               std::function<void()> onRemove, std::function<void()> onEdit);
  // Not from inside a button's own actions: those use RemoveButton. The buttons added again before
  // the current event is over (a rebuild) reuse the ones it takes out.
  void RemoveAll();
  void RenameAll(const std::string& name);
  // Takes one button away after the current event; a button not in the list is ignored.
  void RemoveButton(CuevaneInfoButton* button);

  // In the order of adding.
  const std::vector<CuevaneInfoButton*>& InfoButtons() const { return infoButtons; }
  // In the list's order, top first.
  std::vector<CuevaneInfoButton*> ListedButtons() const;

  MarkIconContainer icons;
  VideoPanelController* vpc = nullptr;

 private:
  class SpareButtons;

  CuevaneInfoButton* SpareOrNewButton();
  void ShowButtonsInView();
  int InsertionIndex(double markTime) const;
  void Forget(CuevaneInfoButton* button);

  // Guarded: the list may go before its controller, taking the buttons with it.
  QPointer<QWidget> content;
  QVBoxLayout* layout;
  // Sees the list scroll, lay out and resize; it goes with the list.
  QPointer<QObject> viewWatcher;
  std::vector<CuevaneInfoButton*> infoButtons;
  QPointer<SpareButtons> spares;
};

}  // namespace marvisto
