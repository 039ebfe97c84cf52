/*
 * Polls the device list, rebuilds the panel's option entries when the offered webcams change, and
 * runs a preview feed per entry while the panel is visible. Start fills the list at once and then
 * leaves it to a repeating routine; Update compares the panel's visibility with previewsOpen and
 * opens or releases the feeds. Entries borrow textures that feeds owns, so previews are released
 * before entries are deleted.
 */
#include "playback/WebcamSelectionList.h"

#include <QLayout>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

#include "platform/engine/Wait.h"
#include "platform/ui/FeedPreview.h"
#include "platform/ui/VideoTexture.h"

namespace marvisto {

// The entries call back into this component, so they go with it.
WebcamSelectionList::~WebcamSelectionList() {
  ReleasePreviews();
  RemoveEntries();
}

void WebcamSelectionList::Start() {
  Refresh();
  StartRoutine(RefreshForever());
}

void WebcamSelectionList::Update() {
  const bool panelShown = panel && panel->isVisible();
  if (panelShown && !PreviewsOpen()) OpenPreviews();
  if (!panelShown && PreviewsOpen()) ReleasePreviews();
}

engine::Routine WebcamSelectionList::RefreshForever() {
  for (;;) {
    // The wait comes first because Start has already refreshed once.
    co_await engine::Seconds(refreshSeconds);
    Refresh();
  }
}

void WebcamSelectionList::Refresh() {
  std::vector<WebcamDevice> offered;
  for (const WebcamDevice& device : listDevices ? listDevices() : std::vector<WebcamDevice>{}) {
    // Without an inUse callback every listed device is offered.
    if (inUse && inUse(device.name)) continue;
    offered.push_back(device);
  }
  // An unchanged list keeps its entries and running previews; otherwise they would restart at
  // every poll. Order counts in the comparison.
  if (offered == devices) return;
  devices = std::move(offered);
  shown.clear();
  for (const WebcamDevice& device : devices) shown.push_back(device.name);
  Rebuild();
}

void WebcamSelectionList::Rebuild() {
  if (!panel) return;
  // Read before ReleasePreviews clears the flag, so that open previews come back for the new
  // entries.
  const bool previewing = PreviewsOpen();
  ReleasePreviews();
  RemoveEntries();
  for (const std::string& name : shown) {
    auto* entry = new WebcamOptionEntry(name, mirrored, panel);
    if (panel->layout()) panel->layout()->addWidget(entry);
    QObject::connect(&entry->Button(), &QPushButton::clicked, panel, [this, name] {
      panel->hide();
      // Before the chosen webcam's screen opens the camera for itself.
      ReleasePreviews();
      if (onChosen) onChosen(name);
    });
  }
  if (previewing) OpenPreviews();
}

void WebcamSelectionList::RemoveEntries() {
  if (panel) qDeleteAll(Entries(*panel));
}

void WebcamSelectionList::OpenPreviews() {
  // Set even when no feed can be opened, so Update does not try again on each call.
  previewsOpen = true;
  if (!panel || !openFeed) return;
  for (WebcamOptionEntry* entry : Entries(*panel)) {
    const auto device = std::ranges::find(devices, entry->DeviceName(), &WebcamDevice::name);
    if (device == devices.end()) continue;
    std::unique_ptr<VideoTexture> feed = openFeed(*device);
    if (!feed) continue;
    // The preview is ready for the picture before the device opens, on the media layer's threads.
    entry->Preview().SetTexture(feed.get());
    feed->Start();
    feeds.push_back(std::move(feed));
  }
}

void WebcamSelectionList::ReleasePreviews() {
  if (panel) {
    // Entries drop their texture pointers first, since clearing feeds destroys the textures.
    for (WebcamOptionEntry* entry : Entries(*panel)) entry->Preview().SetTexture(nullptr);
  }
  for (const std::unique_ptr<VideoTexture>& feed : feeds) {
    feed->Stop();
    feed->Release();
  }
  feeds.clear();
  previewsOpen = false;
}

int WebcamSelectionList::OptionCount(const QWidget& panel) { return static_cast<int>(Entries(panel).size()); }

std::vector<WebcamOptionEntry*> WebcamSelectionList::Entries(const QWidget& panel) {
  const QList<WebcamOptionEntry*> found = panel.findChildren<WebcamOptionEntry*>(optionName, Qt::FindDirectChildrenOnly);
  return {found.begin(), found.end()};
}

}  // namespace marvisto
