#include "playback/WebcamSelectionList.h"

#include <QLayout>
#include <QPushButton>
#include <QWidget>

#include "platform/engine/Wait.h"

namespace marvisto {

// The buttons call back into this component, so they go with it.
WebcamSelectionList::~WebcamSelectionList() { RemoveButtons(); }

void WebcamSelectionList::Start() {
  Refresh();
  StartRoutine(RefreshForever());
}

engine::Routine WebcamSelectionList::RefreshForever() {
  for (;;) {
    co_await engine::Seconds(refreshSeconds);
    Refresh();
  }
}

void WebcamSelectionList::Refresh() {
  std::vector<std::string> names;
  for (const WebcamDevice& device : listDevices ? listDevices() : std::vector<WebcamDevice>{}) {
    if (inUse && inUse(device.name)) continue;
    names.push_back(device.name);
  }
  if (names == shown) return;
  shown = std::move(names);
  Rebuild();
}

void WebcamSelectionList::Rebuild() {
  if (!panel) return;
  RemoveButtons();
  for (const std::string& name : shown) {
    auto* option = new QPushButton(QString::fromStdString(name), panel);
    option->setObjectName(optionName);
    if (panel->layout()) panel->layout()->addWidget(option);
    QObject::connect(option, &QPushButton::clicked, panel, [this, name] {
      panel->hide();
      if (onChosen) onChosen(name);
    });
  }
}

void WebcamSelectionList::RemoveButtons() {
  if (panel) qDeleteAll(panel->findChildren<QPushButton*>(optionName, Qt::FindDirectChildrenOnly));
}

int WebcamSelectionList::OptionCount(const QWidget& panel) {
  return static_cast<int>(panel.findChildren<QWidget*>(optionName, Qt::FindDirectChildrenOnly).size());
}

}  // namespace marvisto
