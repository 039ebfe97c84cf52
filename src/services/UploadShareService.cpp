/*
 * Uploads a copy of the presentation and passes on the link from the reply. Share hands the work
 * to the upload handler, and HandleResponse later checks the reply and calls onDone once on
 * whichever path it takes.
 */
#include "services/UploadShareService.h"

#include <QUrl>
#include <algorithm>
#include <exception>

#include "model/Cuevane.h"
#include "platform/log/Log.h"
#include "services/WWWFileUploadHandler.h"

namespace marvisto {

UploadShareService::UploadShareService(WWWFileUploadHandler& uploadHandler, std::filesystem::path tempPath)
    : uploadHandler(uploadHandler), tempPath(std::move(tempPath)) {}

void UploadShareService::Share(const std::shared_ptr<Cuevane>& document, const std::string& /*to*/, OnDone onDone) {
  std::string name = CopyName(document->fileName);
  // "My Talk.cvn" is uploaded as "My_Talk.cvn"; the document's own name is untouched.
  std::replace(name.begin(), name.end(), ' ', '_');
  const std::filesystem::path copy = WriteCopy(*document, tempPath, name);
  // The callback holds a shared pointer to this service, keeping it alive until the reply arrives.
  // The service must therefore be owned by a std::shared_ptr, or shared_from_this throws.
  uploadHandler.Upload(copy, [self = shared_from_this(), onDone = std::move(onDone)](
                                 const std::optional<UploadResponse>& response) {
    self->HandleResponse(response, onDone);
  });
}

bool UploadShareService::IsWebLink(const std::string& text) {
  const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
  // QUrl gives the scheme in lower case, so "HTTPS" passes too. A bare file name has no scheme and
  // is refused.
  const QString scheme = url.scheme();
  return url.isValid() && !url.host().isEmpty() && (scheme == QStringLiteral("https") || scheme == QStringLiteral("http"));
}

void UploadShareService::HandleResponse(const std::optional<UploadResponse>& response, const OnDone& onDone) {
  if (!response) {
    Log::Error("Server did not respond.");
    onDone(false);
    return;
  }
  // Stricter than IsValid, which accepts any positive status: here 201 fails even with a good
  // link.
  if (response->status != 200 || response->message.empty() || !IsWebLink(response->message)) {
    Log::Error("Bad server response. Please try again later. Response: " + response->ToString());
    onDone(false);
    return;
  }
  try {
    uploadHandler.ShareIntent(WWWFileUploadHandler::ShareIntentKind::URL, response->message);
  } catch (const std::exception& error) {
    Log::Exception(error);
    onDone(false);
    return;
  }
  if (onLinkShared) onLinkShared(response->message);
  onDone(true);
}

}  // namespace marvisto
