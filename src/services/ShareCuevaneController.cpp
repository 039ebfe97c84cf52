/*
 * Sends the open presentation by e-mail or as a link and tells the user how it went. Share and
 * ShareLink check the settings, build a service and pass it to Start, which records what is being
 * sent, enables the component and runs the service. The completion callback only sets the state;
 * Update acts on it in a later step and returns it to Idle, so one outcome is not shown twice. The
 * recorded values and the state have room for one share at a time.
 */
#include "services/ShareCuevaneController.h"

#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <exception>
#include <regex>

#include "model/ArgumentMissingError.h"
#include "model/Cuevane.h"
#include "platform/log/Log.h"
#include "platform/net/ServerText.h"
#include "platform/sys/DeploymentSettings.h"
#include "screens/EditorUIControl.h"
#include "screens/PlatformCheck.h"
#include "services/MailerShareService.h"
#include "services/ModalPanel.h"
#include "services/UploadShareService.h"
#include "services/WWWFileUploadHandler.h"

namespace marvisto {
namespace {

std::string Lowered(std::string text) {
  // The character is taken as unsigned because std::tolower is undefined for negative values,
  // which a plain char can hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

// The handler, the settings and the platform check are kept by reference, so they must outlive
// this controller.
ShareCuevaneController::ShareCuevaneController(WWWFileUploadHandler& uploadHandler, const DeploymentSettings& settings,
                                               std::filesystem::path tempPath, const PlatformCheck& platformCheck)
    : uploadHandler(uploadHandler), settings(settings), tempPath(std::move(tempPath)), platformCheck(platformCheck) {
  // Concealed from the start: any server may send the key back, not only the one it goes to.
  ConcealInServerText(settings.mailerApiKey);
}

std::filesystem::path ShareCuevaneController::TempPathIn(const std::filesystem::path& persistentDataFolder) {
  return persistentDataFolder / "temp";
}

void ShareCuevaneController::Awake() {
  SetEnabled(false);
  DeleteTemporaryFiles();
}

// Removes the .cvn copies that earlier shares left directly in the folder; subfolders are not
// searched. The extension is compared in lower case, so "Talk.CVN" goes too. A missing folder
// means there is nothing to do, and a file that cannot be removed is skipped so the rest still go.
void ShareCuevaneController::DeleteTemporaryFiles() const {
  std::error_code error;
  if (!std::filesystem::is_directory(tempPath, error)) return;
  for (const auto& entry : std::filesystem::directory_iterator(tempPath, error)) {
    if (Lowered(entry.path().extension().string()) != ".cvn") continue;
    std::error_code skipped;
    std::filesystem::remove(entry.path(), skipped);
  }
}

void ShareCuevaneController::OnDisable() {
  if (sharePanel != nullptr) sharePanel->hide();
  onDisabled.Invoke();
}

bool ShareCuevaneController::IsValidEmail(const std::optional<std::string>& text) {
  // The length is tested before the pattern runs, and it counts bytes: 254 still reaches the
  // pattern, 255 does not.
  if (!text || text->size() > longestEmailAddress) return false;
  // Static, so the pattern is compiled on the first call and reused afterwards.
  static const std::regex pattern(MatchEmailPattern);
  return std::regex_match(*text, pattern);
}

std::string ShareCuevaneController::AddressText() const {
  return emailAddressField != nullptr ? emailAddressField->text().trimmed().toStdString() : std::string{};
}

void ShareCuevaneController::ShowMessage(const std::string& message) const {
  if (ModalPanel* panel = ModalPanel::Instance()) panel->Choice(message, [] {}, "OK");
}

// Share and ShareLink call this before Start, so a throw here goes to their caller and leaves the
// state and the recorded values as they were.
std::shared_ptr<Cuevane> ShareCuevaneController::Document() const {
  if (!cuevaneController) throw ArgumentMissingError("cuevaneController");
  std::shared_ptr<Cuevane> document = cuevaneController();
  if (!document) throw ArgumentMissingError("cuevaneController.cuevane");
  return document;
}

void ShareCuevaneController::ActivatePanel() {
  if (platformCheck.IsMobile()) {
    // On a phone there is no panel step: the link share begins at once. onEnabled is raised below
    // even if ShareLink only showed its "not set up" message.
    ShareLink();
  } else {
    if (sharePanel != nullptr) sharePanel->show();
    if (editorUIControl != nullptr) editorUIControl->ShowCVNSharePanel();
    if (emailAddressField != nullptr) emailAddressField->setFocus();
  }
  onEnabled.Invoke();
}

void ShareCuevaneController::Share() {
  const std::string address = AddressText();
  if (!IsValidEmail(address)) {
    ShowMessage("Please enter a valid email address.");
    return;
  }
  // Checked before the document is fetched, so an incomplete setup writes no copy and leaves the
  // state alone.
  if (settings.mailerApiKey.empty() || settings.webServiceHost.empty()) {
    ShowMessage("Sharing by e-mail is not set up on this computer.");
    return;
  }
  const std::shared_ptr<Cuevane> document = Document();
  auto service = std::make_shared<MailerShareService>(
      uploadHandler, tempPath, settings.Endpoint(MailerShareService::endpointPath), settings.mailerApiKey);
  if (messageField != nullptr) service->message = messageField->text().toStdString();
  Start(ShareKind::Email, document, *service, address);
  // A share that failed within Start, for example because the copy could not be written, leaves
  // the panel open with the address still in it. Otherwise the panel closes now, while the reply
  // may still be pending.
  if (state == ShareState::Failed) return;
  if (sharePanel != nullptr) sharePanel->hide();
  onDisabled.Invoke();
}

void ShareCuevaneController::ShareLink() {
  if (settings.webServiceHost.empty()) {
    ShowMessage("Sharing is not set up on this computer.");
    return;
  }
  const std::shared_ptr<Cuevane> document = Document();
  uploadHandler.URL = settings.Endpoint(UploadShareService::endpointPath);
  auto service = std::make_shared<UploadShareService>(uploadHandler, tempPath);
  // Must be set before Start: the service passes the link on just before it reports success, and
  // ShowSuccess needs it by then.
  service->onLinkShared = [this](const std::string& link) { sharedLink = link; };
  Start(ShareKind::Link, document, *service, {});
}

void ShareCuevaneController::Start(ShareKind shareKind, const std::shared_ptr<Cuevane>& document,
                                   ShareService& service, const std::string& to) {
  kind = shareKind;
  state = ShareState::Idle;
  sharedLink.clear();
  // The count and name are taken now because the outcome may arrive much later, when the document
  // may have changed.
  sharedCollectionCount = static_cast<int>(document->GetCollections().size());
  sharedFileName = document->fileName;
  // Enabled before the send, so that its frame step shows the outcome, however it ends.
  SetEnabled(true);
  try {
    service.Share(document, to, [this](bool success) { OnShareDone(success); });
  } catch (const std::exception& error) {
    Log::Exception(error);
    OnShareDone(false);
  }
}

void ShareCuevaneController::OnShareDone(bool success) { state = success ? ShareState::Succeeded : ShareState::Failed; }

void ShareCuevaneController::Update() {
  // ShowFailure ends by setting Idle, so the second test does not also fire in the same step.
  if (state == ShareState::Failed) ShowFailure();
  if (state == ShareState::Succeeded) ShowSuccess();
}

void ShareCuevaneController::ShowFailure() {
  ShowMessage("Share failed");
  RaiseShareComplete(false);
  state = ShareState::Idle;
}

void ShareCuevaneController::ShowSuccess() {
  if (kind == ShareKind::Link && !platformCheck.IsMobile()) {
    // The link came from the server, so it is passed through ShownServerText before it is
    // displayed.
    ShowMessage("Shared! The link is on the clipboard:\n" + ShownServerText(sharedLink));
  } else if (ModalPanel* panel = ModalPanel::Instance()) {
    panel->Choice("Shared!");
  }
  if (editorUIControl != nullptr) editorUIControl->ResetAllMenuStates();
  RaiseShareComplete(true);
  state = ShareState::Idle;
  SetEnabled(false);
}

void ShareCuevaneController::RaiseShareComplete(bool success) {
  // Only e-mail shares are reported; a link share has no recipient.
  if (kind != ShareKind::Email) return;
  onShareComplete.Invoke(ShareData{.markCollectionCount = sharedCollectionCount,
                                   .fileName = sharedFileName,
                                   .sharedTo = AddressText(),
                                   .success = success});
}

}  // namespace marvisto
