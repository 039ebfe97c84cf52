#include "playback/UiCuevaneInfoButtonController.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "playback/CuevaneInfoButton.h"
#include "playback/VideoPanelController.h"

namespace marvisto {

UiCuevaneInfoButtonController::UiCuevaneInfoButtonController(QScrollArea& markList, MarkIconContainer icons)
    : icons(std::move(icons)), content(new QWidget), layout(new QVBoxLayout(content)) {
  content->setObjectName(QStringLiteral("markListContent"));
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addStretch(1);
  markList.setWidgetResizable(true);
  markList.setWidget(content);
}

UiCuevaneInfoButtonController::~UiCuevaneInfoButtonController() {
  if (content) RemoveAll();
}

CuevaneInfoButton* UiCuevaneInfoButtonController::AddButton(double time, double value, int repeatCount,
                                                            const std::string& label, MarkType type,
                                                            std::function<void()> onRemove,
                                                            std::function<void()> onEdit) {
  const std::optional<MarkIcon> icon = icons.Find(type, MarkIconPosition::Single);
  auto made = std::make_unique<CuevaneInfoButton>();
  CuevaneInfoButton* button = made.get();
  auto remove = [this, button, onRemove = std::move(onRemove)] {
    if (onRemove) onRemove();
    Forget(button);
  };
  made->Set(icon ? icon->icon : QPixmap(), time, value, repeatCount, label, type, std::move(remove), std::move(onEdit));
  made->onClick = [this, time] {
    if (vpc) vpc->SeekAll(time * 1000);
  };
  HoldLayoutUntilIdle();
  layout->insertWidget(InsertionIndex(time), made.release());
  infoButtons.push_back(button);
  return button;
}

void UiCuevaneInfoButtonController::RemoveAll() {
  if (infoButtons.empty()) return;
  HoldLayoutUntilIdle();
  // Later, not at once: a rebuild may run inside a frame the window is still painting.
  while (!infoButtons.empty()) {
    CuevaneInfoButton* button = infoButtons.back();
    Forget(button);
    button->hide();
    button->deleteLater();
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

// Showing a button in a visible list lays the whole list out at once, which makes a rebuild of
// hundreds quadratic; hidden until the current event is over, the list is laid out once.
void UiCuevaneInfoButtonController::HoldLayoutUntilIdle() {
  if (!content->isVisible()) return;
  content->hide();
  QMetaObject::invokeMethod(content.data(), &QWidget::show, Qt::QueuedConnection);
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
