#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/sys/WebcamDevice.h"

namespace marvisto {

// Keeps a panel's list of the webcams that can still be added up to date: devices that appear
// are listed within one refresh, devices that go or are put to use are taken off.
class WebcamSelectionList : public engine::Component {
 public:
  static constexpr float refreshSeconds = 2.5F;
  static constexpr const char* optionName = "webcamOption";

  using DeviceList = std::function<std::vector<WebcamDevice>()>;
  using InUse = std::function<bool(const std::string& deviceName)>;
  using Chosen = std::function<void(const std::string& deviceName)>;

  // Gets one button per webcam; its layout, if any, holds them in order.
  QPointer<QWidget> panel;
  DeviceList listDevices;
  InUse inUse;
  Chosen onChosen;

  WebcamSelectionList() = default;
  ~WebcamSelectionList() override;

  void Start() override;
  void Refresh();
  const std::vector<std::string>& Options() const { return shown; }

  static int OptionCount(const QWidget& panel);

 private:
  engine::Routine RefreshForever();
  void Rebuild();
  void RemoveButtons();

  std::vector<std::string> shown;
};

}  // namespace marvisto
