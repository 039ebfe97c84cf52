/*
 * Compares the running version with the one a web service reports, and prompts for an update.
 * RequestVersionCheck raises events and keeps a flag in the preferences, which lets a later run
 * notice that the update has been installed. DisplayAvailableUpdate sends its own request and asks
 * the user through the modal panel. Both read replies through ReadReply and ParseVersion, which
 * log problems and return none.
 */
#include "services/VersionChecker.h"

#include <QLabel>
#include <stdexcept>

#include "platform/engine/Wait.h"
#include "platform/log/Log.h"
#include "platform/net/ServerText.h"
#include "platform/net/WebClient.h"
#include "platform/prefs/Preferences.h"
#include "platform/sys/Desktop.h"
#include "platform/sys/DeploymentSettings.h"
#include "screens/PlatformCheck.h"
#include "services/ModalPanel.h"

namespace marvisto {

// Both addresses are copied out of the settings here, so later changes to the settings have no
// effect; the other services are kept by reference and must outlive the checker.
VersionChecker::VersionChecker(WebClient& client, Preferences& preferences, Desktop& desktop,
                               const PlatformCheck& platformCheck, const DeploymentSettings& settings,
                               std::string appVersion)
    : URL(settings.Endpoint(endpointPath)),
      client(client),
      preferences(preferences),
      desktop(desktop),
      platformCheck(platformCheck),
      updatePage(settings.Endpoint(updatePagePath)),
      appVersion(std::move(appVersion)) {}

void VersionChecker::Start() {
  if (!platformCheck.IsMobile()) CheckForUpdate();
}

void VersionChecker::CheckForUpdate() {
  if (URL.empty()) {
    Log::Warning("The version check is not set up on this computer.");
    return;
  }
  // The handle is kept so that Checking can report on this routine.
  check = StartRoutine(RequestVersionCheck());
}

void VersionChecker::DisplayAvailableUpdate() {
  if (URL.empty()) return;
  StartRoutine(WaitForUpdateResponse(client.Get(URL)));
}

void VersionChecker::OpenUpdatePage() {
  // The page comes from the settings, not from the server's reply.
  if (!updatePage.empty()) desktop.OpenUrl(updatePage);
}

std::optional<UploadResponse> VersionChecker::ReadReply(const WebRequest& request) const {
  if (request.Error()) {
    Log::Warning("Failed to get response from server at '" + URL + "'. Error: " + *request.Error());
    return std::nullopt;
  }
  std::optional<UploadResponse> reply;
  try {
    reply = UploadResponse::FromJson(request.Body());
  } catch (const std::invalid_argument& error) {
    Log::Message("response: " + ShownServerText(request.Body()));
    Log::Warning(error.what());
    return std::nullopt;
  }
  // An invalid reply gives none here, unlike in ReadServiceReply. Any positive status will do, and
  // the message is the version text.
  if (!reply->IsValid()) {
    Log::Message("Bad response!");
    return std::nullopt;
  }
  return reply;
}

std::optional<VersionNumber> VersionChecker::ParseVersion(const std::string& text) const {
  try {
    return VersionNumber(text);
  } catch (const std::invalid_argument& error) {
    // The text may be the server's.
    Log::Warning(ShownServerText(error.what()));
    return std::nullopt;
  }
}

engine::Routine VersionChecker::RequestVersionCheck() {
  const std::shared_ptr<WebRequest> request = client.Get(URL);
  co_await UntilFinished(*request);
  const std::optional<UploadResponse> reply = ReadReply(*request);
  if (!reply) co_return;
  const std::optional<VersionNumber> current = ParseVersion(appVersion);
  const std::optional<VersionNumber> latest = ParseVersion(reply->message);
  if (!current || !latest) co_return;
  // Say 1.2 runs and the server reports 1.3: the flag is saved as 1. Once 1.3 runs, the server's
  // 1.3 is no longer newer, so the code below finds the flag, clears it and raises OnUpdated. The
  // next start finds 0 and stops.
  if (latest->IsNewerThan(*current)) {
    Log::Message("New version found: v" + ShownServerText(reply->message));
    preferences.SetInt(readyToUpdateKey, 1);
    preferences.Save();
    OnUpdateFound.Invoke();
    co_return;
  }
  if (preferences.GetInt(readyToUpdateKey, 0) != 1) co_return;
  // Cleared and saved before the event, so the update is announced once even if the app ends
  // during a handler.
  preferences.SetInt(readyToUpdateKey, 0);
  preferences.Save();
  if (updatePanelHeaderText != nullptr) {
    updatePanelHeaderText->setText(QString::fromStdString("What's new in v" + appVersion));
  }
  OnUpdated.Invoke();
}

// The request is taken by value so that the routine shares ownership of it while suspended.
engine::Routine VersionChecker::WaitForUpdateResponse(std::shared_ptr<WebRequest> request) {
  co_await engine::Seconds(1);
  co_await UntilFinished(*request);
  const std::optional<UploadResponse> reply = ReadReply(*request);
  // The version is parsed only to check that it is readable; it is not compared with appVersion,
  // so an equal one also leads to the prompt.
  if (!reply || !ParseVersion(reply->message)) co_return;
  ModalPanel* panel = ModalPanel::Instance();
  if (panel == nullptr) co_return;
  panel->Choice("A new version of Marvisto is available [v" + ShownServerText(reply->message) +
                    "]. Would you like to update?",
                [this] { OpenUpdatePage(); }, [] {});
}

}  // namespace marvisto
