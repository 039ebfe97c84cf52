/*
 * Turns events of the mark engine, the video panel and the sharing controller into named analytics
 * events. Start subscribes to whichever sources have been assigned by then, and each listener
 * packs its arguments into parameters for Send. Send is the single way out to the analytics object
 * and reads the stored consent for each event.
 */
#include "services/AnalyticsManager.h"

#include <QUrl>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/prefs/Preferences.h"
#include "playback/VideoPanelController.h"
#include "services/AnalyticsConsent.h"
#include "services/ShareCuevaneController.h"

namespace marvisto {
namespace {

void ListenToCount(engine::Event<int>* event, const std::function<void(int)>& listener) {
  if (event != nullptr) event->AddListener(listener);
}

void ListenToType(engine::Event<MarkType>* event, const std::function<void(MarkType)>& listener) {
  if (event != nullptr) event->AddListener(listener);
}

}  // namespace

AnalyticsManager::AnalyticsManager(Preferences& preferences, Analytics& analytics)
    : preferences(preferences), analytics(analytics) {}

void AnalyticsManager::Start() {
  // Consent given after this point adds no listeners until Start runs again. The event sources
  // must also be assigned before this call, because null ones are skipped here and not looked at
  // later.
  if (preferences.GetInt(AnalyticsConsent::analyticsKey, 0) != 1) return;
  SetCuevaneControllerListeners();
  SetVideoPanelControllerListeners();
  SetShareControllerListeners();
}

void AnalyticsManager::SetCuevaneControllerListeners() {
  ListenToCount(cuevaneController.onFileLoaded, [this](int count) { Send("cvnFileLoaded", {{"collectionCount", count}}); });
  ListenToCount(cuevaneController.onFileSaved, [this](int count) { Send("cvnFileSaved", {{"collectionCount", count}}); });
  ListenToType(cuevaneController.onMarkAdded, [this](MarkType type) {
    Send("markAdded", {{"markType", std::string(MarkTypeName(type))}});
  });
  ListenToType(cuevaneController.onMarkRemoved, [this](MarkType type) {
    Send("markRemoved", {{"markType", std::string(MarkTypeName(type))}});
  });
}

void AnalyticsManager::SetVideoPanelControllerListeners() {
  if (videoPanelController == nullptr) return;
  videoPanelController->onVideoSet.AddListener([this](const std::string& path, int, const VideoPanel&) {
    Send("videoSet", {{"extension", ExtensionOf(path)}});
  });
}

void AnalyticsManager::SetShareControllerListeners() {
  if (shareCuevaneController == nullptr) return;
  shareCuevaneController->onShareComplete.AddListener([this](const ShareData& data) { SendShare(data); });
}

// Called directly rather than through a listener, so it depends on the consent check in Send
// alone.
void AnalyticsManager::UserOpenCuevanePanel() { Send("UserOpenCuevanePanel", {}); }

std::string AnalyticsManager::ExtensionOf(const std::string& path) {
  // A link's query and fragment may hold its secrets; a file name keeps any '?' or '#' it has.
  const QUrl url(QString::fromStdString(path));
  const bool isLink = url.scheme() == QStringLiteral("https") || url.scheme() == QStringLiteral("http");
  const std::string file = isLink ? url.path().toStdString() : path;
  return std::filesystem::path(file).extension().string();
}

std::string AnalyticsManager::DomainOf(const std::string& address) {
  const std::size_t at = address.rfind('@');
  std::string domain = at == std::string::npos ? std::string{} : address.substr(at + 1);
  // The unsigned char parameter matters: tolower is undefined for negative char values.
  std::transform(domain.begin(), domain.end(), domain.begin(), [](unsigned char c) { return std::tolower(c); });
  return domain;
}

void AnalyticsManager::SendShare(const ShareData& data) {
  // filename() drops the folders, so "/home/x/a.cvn" is reported as "a.cvn".
  Send("shareByEmail", {{"fileName", std::filesystem::path(data.fileName).filename().string()},
                        {"markCollectionCount", data.markCollectionCount},
                        {"sharedTo", DomainOf(data.sharedTo)},
                        {"success", data.success}});
}

void AnalyticsManager::Send(const std::string& name, const AnalyticsParameters& parameters) {
  if (preferences.GetInt(AnalyticsConsent::analyticsKey, 0) != 1) return;
  analytics.CustomEvent(name, parameters);
}

}  // namespace marvisto
