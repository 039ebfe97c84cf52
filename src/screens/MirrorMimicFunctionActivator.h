#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/sys/WebcamDevice.h"
#include "screens/PlatformCheck.h"

class QAbstractButton;
class QLabel;
class QPushButton;

namespace marvisto {

class DisplaySurface;
class StillTexture;
class VideoTexture;

// The mirror/mimic overlay: a live webcam picture laid over the background video. Keeps a panel
// of the webcams that can be chosen, refreshed while cameras come and go, puts the chosen one into
// the overlay, takes it out again and flips the overlay left to right.
class MirrorMimicFunctionActivator : public engine::Component {
 public:
  static constexpr float refreshSeconds = 2.5F;
  static constexpr float refillDelaySeconds = 0.5F;
  static constexpr float probeSeconds = 0.25F;
  static constexpr const char* optionName = "webcamOption";
  static constexpr const char* noWebcamLabel = "Webcam";

  using DeviceList = std::function<std::vector<WebcamDevice>()>;
  // Opens a device's feed without starting it.
  using FeedOpener = std::function<std::unique_ptr<VideoTexture>(const WebcamDevice& device)>;
  using InUse = std::function<bool(const std::string& deviceName)>;

  explicit MirrorMimicFunctionActivator(PlatformCheck platformCheck = PlatformCheck());
  ~MirrorMimicFunctionActivator() override;

  // The overlay, laid over the first screen.
  DisplaySurface* webcamPanel = nullptr;
  // What the overlay shows while no webcam is in use.
  StillTexture* blackTexture = nullptr;
  // The webcam entry of the video list: its picture, its empty-state control and its label.
  QWidget* webcamEntryPicture = nullptr;
  QWidget* webcamEntryEmptyState = nullptr;
  QLabel* webcamEntryLabel = nullptr;
  // Gets one button per webcam that can be chosen; its layout, if any, holds them in order.
  QPointer<QWidget> webcamOptionPanel;
  QAbstractButton* exitFullscreenButton = nullptr;
  std::vector<QWidget*> videoControlButtons;
  DeviceList listDevices;
  FeedOpener openFeed;
  // Devices shown elsewhere (on a screen) are not offered either.
  InUse inUseElsewhere;

  // Raised with true when a webcam's picture goes into the overlay, with false when it shows
  // blackTexture again; the overlay is hidden meanwhile, so the video is not dimmed.
  engine::Event<bool> onWebcamShown;

  // True while the option list is being filled.
  bool addingNewWebcam = false;

  void Start() override;

  void SelectWebcam(const std::string& deviceName);
  void RemoveWebcam();
  void RotateWebcamPanel();
  void HideVideoControlButtons();
  engine::Routine PopulateWebcamOptionsPanel();
  engine::Routine UpdateWebcamPanel();

  // Whether a logged error is the failure of the device being tried out now.
  bool IsProbeError(const std::string& message) const;
  // The device whose picture the overlay shows, empty when none.
  const std::string& InUseDevice() const { return inUseName; }
  VideoTexture* CurrentInUseTexture() const { return currentInUseTexture.get(); }
  std::vector<std::string> OptionNames() const;

 private:
  struct Option {
    std::string name;
    std::unique_ptr<VideoTexture> feed;
    QPushButton* entry = nullptr;
    bool failed = false;
    std::optional<engine::ListenerId> listener;
  };

  bool IsListed(const std::string& deviceName) const;
  bool IsOffered(const WebcamDevice& device) const;
  void DropGoneOptions(const std::vector<WebcamDevice>& devices);
  void WatchForFailure(Option& option);
  // The option lets go of its feed's events, so the feed may outlive it.
  static void StopWatching(Option& option);
  void ReleaseOption(Option& option);
  void AddEntry(Option& option);
  void ShowWebcamEntry(bool inUse, const std::string& label);

  PlatformCheck platformCheck;
  std::vector<std::unique_ptr<Option>> textures;
  std::unique_ptr<VideoTexture> currentInUseTexture;
  std::string inUseName;
  std::string probingName;
};

}  // namespace marvisto
