#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/sys/WebcamDevice.h"
#include "screens/WebcamOptionEntry.h"

namespace marvisto {

class VideoTexture;

// Keeps a panel's list of the webcams that can still be added up to date: devices that appear
// are listed within one refresh, devices that go or are put to use are taken off. While the panel
// shows, each option shows its device's live picture; the cameras are let go when it closes.
class WebcamSelectionList : public engine::Component {
 public:
  static constexpr float refreshSeconds = 2.5F;
  static constexpr const char* optionName = WebcamOptionEntry::entryName;

  using DeviceList = std::function<std::vector<WebcamDevice>()>;
  using InUse = std::function<bool(const std::string& deviceName)>;
  using Chosen = std::function<void(const std::string& deviceName)>;
  // A feed of the device for a preview, not yet started.
  using OpenFeed = std::function<std::unique_ptr<VideoTexture>(const WebcamDevice& device)>;

  // Gets one option entry per webcam; its layout, if any, holds them in order.
  QPointer<QWidget> panel;
  DeviceList listDevices;
  InUse inUse;
  Chosen onChosen;
  OpenFeed openFeed;
  // Desktop previews are mirrored, as the user expects of a camera facing them.
  bool mirrored = true;

  WebcamSelectionList() = default;
  ~WebcamSelectionList() override;

  void Start() override;
  // Opens the previews when the panel has been shown, lets them go when it has been closed.
  void Update() override;
  void Refresh();
  const std::vector<std::string>& Options() const { return shown; }
  bool PreviewsOpen() const { return previewsOpen; }

  static int OptionCount(const QWidget& panel);
  static std::vector<WebcamOptionEntry*> Entries(const QWidget& panel);

 private:
  engine::Routine RefreshForever();
  void Rebuild();
  void RemoveEntries();
  void OpenPreviews();
  void ReleasePreviews();

  std::vector<std::string> shown;
  std::vector<WebcamDevice> devices;
  std::vector<std::unique_ptr<VideoTexture>> feeds;
  bool previewsOpen = false;
};

}  // namespace marvisto
