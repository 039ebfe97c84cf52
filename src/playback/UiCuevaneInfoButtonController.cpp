#include "playback/UiCuevaneInfoButtonController.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "playback/CuevaneInfoButton.h"
#include "playback/VideoPanelController.h"

namespace marvisto {
namespace {

// Runs onChange whenever the list's rows or what its view covers may have changed: a scroll, a
// new layout, the list shown, the view resized.
class ViewWatcher : public QObject {
 public:
  ViewWatcher(QWidget& content, std::function<void()> onChange)
      : QObject(&content), content(content), viewport(*content.parentWidget()), onChange(std::move(onChange)) {
    content.installEventFilter(this);
    viewport.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    const bool contentChange =
        watched == &content && (type == QEvent::Move || type == QEvent::LayoutRequest || type == QEvent::Show);
    if (contentChange || (watched == &viewport && type == QEvent::Resize)) onChange();
    return false;
  }

 private:
  QWidget& content;
  QWidget& viewport;
  std::function<void()> onChange;
};

}  // namespace

// The buttons RemoveAll took out, for the buttons added in the same event (a rebuild) to reuse.
// It is deleted once that event is over, with the ones not reused.
class UiCuevaneInfoButtonController::SpareButtons : public QObject {
 public:
  ~SpareButtons() override {
    for (const QPointer<CuevaneInfoButton>& button : buttons) delete button.data();
  }

  void Keep(CuevaneInfoButton* button) { buttons.emplace_back(button); }

  CuevaneInfoButton* Take() {
    while (!buttons.empty()) {
      CuevaneInfoButton* button = buttons.back().data();
      buttons.pop_back();
      if (button != nullptr) return button;
    }
    return nullptr;
  }

 private:
  // Guarded: the list may go first, taking them with it.
  std::vector<QPointer<CuevaneInfoButton>> buttons;
};

UiCuevaneInfoButtonController::UiCuevaneInfoButtonController(QScrollArea& markList, MarkIconContainer icons)
    : icons(std::move(icons)), content(new QWidget), layout(new QVBoxLayout(content)) {
  content->setObjectName(QStringLiteral("markListContent"));
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addStretch(1);
  markList.setWidgetResizable(true);
  markList.setWidget(content);
  viewWatcher = new ViewWatcher(*content, [this] { ShowButtonsInView(); });
}

UiCuevaneInfoButtonController::~UiCuevaneInfoButtonController() {
  if (!content) return;
  delete viewWatcher.data();
  for (CuevaneInfoButton* button : infoButtons) {
    button->hide();
    button->deleteLater();
  }
}

CuevaneInfoButton* UiCuevaneInfoButtonController::AddButton(double time, double value, int repeatCount,
                                                            const std::string& label, MarkType type,
                                                            std::function<void()> onRemove,
                                                            std::function<void()> onEdit) {
  const std::optional<MarkIcon> icon = icons.Find(type, MarkIconPosition::Single);
  CuevaneInfoButton* button = SpareOrNewButton();
  auto remove = [this, button, onRemove = std::move(onRemove)] {
    if (onRemove) onRemove();
    Forget(button);
  };
  try {
    button->Set(icon ? icon->icon : QPixmap(), time, value, repeatCount, label, type, std::move(remove),
                std::move(onEdit));
  } catch (...) {
    delete button;
    throw;
  }
  button->onClick = [this, time] {
    if (vpc) vpc->SeekAll(time * 1000);
  };
  // Hidden, it keeps its place; the layout pass it brings shows it if it is in view.
  layout->insertWidget(InsertionIndex(time), button);
  infoButtons.push_back(button);
  return button;
}

CuevaneInfoButton* UiCuevaneInfoButtonController::SpareOrNewButton() {
  if (CuevaneInfoButton* spare = spares ? spares->Take() : nullptr) return spare;
  auto* made = new CuevaneInfoButton(content);
  made->hide();
  QSizePolicy policy = made->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  made->setSizePolicy(policy);
  return made;
}

void UiCuevaneInfoButtonController::RemoveAll() {
  if (infoButtons.empty()) return;
  if (!spares) {
    spares = new SpareButtons;
    // Later, not at once: a rebuild may run inside a frame the window is still painting.
    spares->deleteLater();
  }
  const std::vector<CuevaneInfoButton*> listed = ListedButtons();
  // All at once, leaving the closing stretch: one by one would search the list for each.
  while (layout->count() > 1) delete layout->takeAt(0);
  infoButtons.clear();
  // Last first, so buttons added again in time order take the ones that showed the same marks.
  for (auto button = listed.rbegin(); button != listed.rend(); ++button) {
    (*button)->hide();
    // Out of the layout: putting it back then skips searching the layout for it.
    (*button)->setAttribute(Qt::WA_LaidOut, false);
    spares->Keep(*button);
  }
}

void UiCuevaneInfoButtonController::RenameAll(const std::string& name) {
  for (CuevaneInfoButton* button : infoButtons) button->SetFileName(name);
}

void UiCuevaneInfoButtonController::RemoveButton(CuevaneInfoButton* button) {
  if (std::find(infoButtons.begin(), infoButtons.end(), button) == infoButtons.end()) return;
  Forget(button);
  button->hide();
  button->deleteLater();
}

std::vector<CuevaneInfoButton*> UiCuevaneInfoButtonController::ListedButtons() const {
  std::vector<CuevaneInfoButton*> listed;
  for (int i = 0; i < layout->count(); ++i) {
    if (auto* button = dynamic_cast<CuevaneInfoButton*>(layout->itemAt(i)->widget())) listed.push_back(button);
  }
  return listed;
}

// Shows the buttons within half a view of what the view shows, so a short scroll finds them there,
// and hides the others.
void UiCuevaneInfoButtonController::ShowButtonsInView() {
  if (infoButtons.empty()) return;
  layout->activate();
  const int viewHeight = content->parentWidget()->height();
  const int top = -content->y() - viewHeight / 2;
  const int bottom = top + 2 * viewHeight;
  // Showing a button lays the whole list out at once; one pass after them all is enough.
  layout->setEnabled(false);
  for (CuevaneInfoButton* button : infoButtons) {
    const bool near = button->y() + button->height() > top && button->y() < bottom;
    if (near == button->isHidden()) button->setVisible(near);
  }
  layout->setEnabled(true);
}

// The list holds exactly the known buttons in time order, so the new one goes after every button
// not later than it: equal times keep the order of adding.
int UiCuevaneInfoButtonController::InsertionIndex(double markTime) const {
  return static_cast<int>(std::count_if(infoButtons.begin(), infoButtons.end(),
                                        [markTime](const CuevaneInfoButton* b) { return b->MarkTime() <= markTime; }));
}

void UiCuevaneInfoButtonController::Forget(CuevaneInfoButton* button) {
  const auto found = std::find(infoButtons.begin(), infoButtons.end(), button);
  if (found == infoButtons.end()) return;
  infoButtons.erase(found);
  layout->removeWidget(button);
}

}  // namespace marvisto
