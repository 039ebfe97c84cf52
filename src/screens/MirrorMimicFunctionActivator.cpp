/*
 * Keeps the list of selectable webcams and the one feed shown in the overlay. A refill opens each
 * new device, runs it briefly to see whether it fails, and adds a button for it if it passes; a
 * second routine starts refills on a timer. Choosing a webcam moves its feed out of textures into
 * currentInUseTexture and empties the list, which later refills build up again. Other methods can
 * change textures while a refill waits, so a probed option is looked up again before it is used.
 */
#include "screens/MirrorMimicFunctionActivator.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Wait.h"
#include "platform/log/Log.h"
#include "platform/ui/DisplaySurface.h"
#include "platform/ui/StillTexture.h"
#include "platform/ui/VideoTexture.h"

namespace marvisto {
namespace {

constexpr float halfTurn = 180;
constexpr float fullTurn = 360;

// The quotes around the name matter: IsProbeError searches for the name together with them.
std::string FailureText(const std::string& deviceName) {
  return "Webcam: '" + deviceName + "' could not be started. It is tried again at the next refresh.";
}

}  // namespace

MirrorMimicFunctionActivator::MirrorMimicFunctionActivator(PlatformCheck platformCheck)
    : platformCheck(std::move(platformCheck)) {}

// The panel was given a plain pointer to the feed in use, so it is switched to blackTexture before
// that feed is destroyed with the members.
MirrorMimicFunctionActivator::~MirrorMimicFunctionActivator() {
  for (auto& option : textures) ReleaseOption(*option);
  if (currentInUseTexture) currentInUseTexture->Release();
  if (webcamPanel && webcamPanel->Texture() == currentInUseTexture.get()) webcamPanel->SetTexture(blackTexture);
}

void MirrorMimicFunctionActivator::Start() {
  if (webcamPanel) {
    webcamPanel->SetTexture(blackTexture);
    // On a desktop the user faces the camera, and expects to see himself as in a mirror.
    if (!platformCheck.IsMobile()) webcamPanel->Transform().rotationY = halfTurn;
  }
  ShowWebcamEntry(false, noWebcamLabel);
  onWebcamShown.Invoke(false);
  if (exitFullscreenButton) {
    QObject::connect(exitFullscreenButton, &QAbstractButton::clicked, exitFullscreenButton,
                     [this] { HideVideoControlButtons(); });
  }
  StartRoutine(PopulateWebcamOptionsPanel());
  StartRoutine(UpdateWebcamPanel());
}

engine::Routine MirrorMimicFunctionActivator::UpdateWebcamPanel() {
  for (;;) {
    co_await engine::Seconds(refreshSeconds);
    // The timer skips its turn while a refill is still running. With three new devices a refill
    // takes about 0.5 + 3 * 0.25 = 1.25 seconds.
    if (!addingNewWebcam) StartRoutine(PopulateWebcamOptionsPanel());
  }
}

engine::Routine MirrorMimicFunctionActivator::PopulateWebcamOptionsPanel() {
  addingNewWebcam = true;
  co_await engine::Seconds(refillDelaySeconds);
  const std::vector<WebcamDevice> devices = listDevices ? listDevices() : std::vector<WebcamDevice>{};
  DropGoneOptions(devices);
  for (const WebcamDevice& device : devices) {
    // Asked anew for each device, so a webcam chosen or put on a screen during an earlier probe is
    // passed over.
    if (!IsOffered(device) || !openFeed) continue;
    // Listed before the wait, so a refill running alongside skips the device.
    auto& option = *textures.emplace_back(std::make_unique<Option>(Option{.name = device.name, .feed = openFeed(device)}));
    // The option lives on the heap, so its address holds when textures grows. After the wait it
    // may be gone, so the pointer is only compared until the option is found in the list again.
    Option* probed = &option;
    // Listening begins before the feed starts, so an error raised by the start itself is caught
    // too.
    WatchForFailure(option);
    probingName = device.name;
    if (option.feed) option.feed->Start();
    co_await engine::Seconds(probeSeconds);
    probingName.clear();
    // The option may have gone meanwhile: chosen, or dropped by the other refill.
    if (std::ranges::none_of(textures, [probed](const auto& listed) { return listed.get() == probed; })) continue;
    if (!probed->feed || probed->failed) {
      // Set again just for the log call, so that IsProbeError recognises this message while it is
      // being logged.
      probingName = device.name;
      Log::Error(FailureText(device.name));
      probingName.clear();
      ReleaseOption(*probed);
      std::erase_if(textures, [probed](const auto& listed) { return listed.get() == probed; });
      continue;
    }
    // Nothing shows the feed until it is chosen, so the camera rests meanwhile.
    probed->feed->Stop();
    AddEntry(*probed);
  }
  addingNewWebcam = false;
}

// Does nothing for a name that is not listed or has no feed. Otherwise the old feed is released,
// the chosen one takes its place and the list is left empty.
void MirrorMimicFunctionActivator::SelectWebcam(const std::string& deviceName) {
  const auto chosen = std::ranges::find_if(textures, [&](const auto& option) { return option->name == deviceName; });
  if (chosen == textures.end() || !(*chosen)->feed) return;
  // The probed feed is the one shown: opening the device a second time could find it still busy.
  StopWatching(**chosen);
  std::unique_ptr<VideoTexture> feed = std::move((*chosen)->feed);
  // The chosen option no longer has a feed, so only its button goes; the other options also have
  // their feeds stopped and released.
  for (auto& option : textures) ReleaseOption(*option);
  textures.clear();
  if (currentInUseTexture) currentInUseTexture->Release();
  currentInUseTexture = std::move(feed);
  inUseName = deviceName;
  currentInUseTexture->Start();
  if (webcamPanel) webcamPanel->SetTexture(currentInUseTexture.get());
  ShowWebcamEntry(true, deviceName);
  onWebcamShown.Invoke(true);
}

// The overlay lets go of the feed before it is destroyed. The name is cleared before the refill
// starts, since IsOffered would otherwise still hold the device back.
void MirrorMimicFunctionActivator::RemoveWebcam() {
  if (webcamPanel) webcamPanel->SetTexture(blackTexture);
  if (currentInUseTexture) {
    currentInUseTexture->Stop();
    currentInUseTexture->Release();
    currentInUseTexture.reset();
  }
  inUseName.clear();
  ShowWebcamEntry(false, noWebcamLabel);
  onWebcamShown.Invoke(false);
  StartRoutine(PopulateWebcamOptionsPanel());
}

void MirrorMimicFunctionActivator::RotateWebcamPanel() {
  if (!webcamPanel) return;
  float& rotation = webcamPanel->Transform().rotationY;
  // Keeps the angle below a full turn: 0 becomes 180, and 180 + 180 = 360 wraps to 0.
  rotation = std::fmod(rotation + halfTurn, fullTurn);
}

void MirrorMimicFunctionActivator::HideVideoControlButtons() {
  for (QWidget* button : videoControlButtons) {
    if (button) button->hide();
  }
}

bool MirrorMimicFunctionActivator::IsProbeError(const std::string& message) const {
  // With the quotes included, a device called Cam does not match a message about 'Cam 2'. Outside
  // a probe the name is empty and the answer is false.
  return !probingName.empty() && message.find("'" + probingName + "'") != std::string::npos;
}

std::vector<std::string> MirrorMimicFunctionActivator::OptionNames() const {
  std::vector<std::string> names;
  for (const auto& option : textures) {
    // Options still being probed have no button yet and are left out, though IsListed counts them.
    if (option->entry) names.push_back(option->name);
  }
  return names;
}

bool MirrorMimicFunctionActivator::IsListed(const std::string& deviceName) const {
  return std::ranges::any_of(textures, [&](const auto& option) { return option->name == deviceName; });
}

bool MirrorMimicFunctionActivator::IsOffered(const WebcamDevice& device) const {
  if (IsListed(device.name) || device.name == inUseName) return false;
  return !inUseElsewhere || !inUseElsewhere(device.name);
}

// Devices that were unplugged, failed later or went onto a screen leave the list.
void MirrorMimicFunctionActivator::DropGoneOptions(const std::vector<WebcamDevice>& devices) {
  std::erase_if(textures, [&](const std::unique_ptr<Option>& option) {
    const bool present = std::ranges::any_of(devices, [&](const WebcamDevice& device) {
      return device.name == option->name && (!inUseElsewhere || !inUseElsewhere(device.name));
    });
    if (present && !option->failed) return false;
    // Must come before the erase, because destroying an Option removes neither its button nor its
    // listener.
    ReleaseOption(*option);
    return true;
  });
}

// Failures are read from the device's own feed, so another device's error cannot drop it.
void MirrorMimicFunctionActivator::WatchForFailure(Option& option) {
  MediaPlayer* player = option.feed ? option.feed->Feed() : nullptr;
  if (!player) return;
  Option* watched = &option;
  // The callback holds the option's address, so the listener has to be removed before the option
  // is destroyed. It only sets a flag; the probe or the next DropGoneOptions acts on it.
  option.listener = player->GetEvents().AddListener([watched](MediaPlayer&, MediaPlayerEvent, int errorCode) {
    if (errorCode != MediaError::none) watched->failed = true;
  });
}

// Reaches the player through the option's feed, so it must run before the feed is moved away.
// Clearing the id makes a repeated call harmless, as when SelectWebcam is followed by
// ReleaseOption.
void MirrorMimicFunctionActivator::StopWatching(Option& option) {
  MediaPlayer* player = option.feed ? option.feed->Feed() : nullptr;
  if (player && option.listener) player->GetEvents().RemoveListener(*option.listener);
  option.listener.reset();
}

void MirrorMimicFunctionActivator::ReleaseOption(Option& option) {
  StopWatching(option);
  if (option.feed) {
    option.feed->Stop();
    option.feed->Release();
  }
  // The entry may be the button being clicked: it goes once its click is over.
  if (option.entry && webcamOptionPanel) {
    option.entry->disconnect();
    option.entry->hide();
    option.entry->deleteLater();
  }
  // If the panel was destroyed first, its child buttons went with it, so the pointer is just
  // cleared and not followed.
  option.entry = nullptr;
}

void MirrorMimicFunctionActivator::AddEntry(Option& option) {
  if (!webcamOptionPanel) return;
  option.entry = new QPushButton(QString::fromStdString(option.name), webcamOptionPanel);
  option.entry->setObjectName(optionName);
  if (webcamOptionPanel->layout()) webcamOptionPanel->layout()->addWidget(option.entry);
  option.entry->show();
  // The handler keeps its own copy of the name, because SelectWebcam destroys the option while the
  // click is still being handled.
  const std::string name = option.name;
  QObject::connect(option.entry, &QPushButton::clicked, option.entry, [this, name] { SelectWebcam(name); });
}

void MirrorMimicFunctionActivator::ShowWebcamEntry(bool inUse, const std::string& label) {
  if (webcamEntryPicture) webcamEntryPicture->setVisible(inUse);
  if (webcamEntryEmptyState) webcamEntryEmptyState->setVisible(!inUse);
  if (webcamEntryLabel) webcamEntryLabel->setText(QString::fromStdString(label));
}

}  // namespace marvisto
